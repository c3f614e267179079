// Write the letters on the default pack: what goes to the learner record for a shape written
// or left, the input that is not the child's writing (a cancelled touch, a tap on a button),
// and the shape's clips read back as the stroke table wrote them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "support/script_session.h"
#include "support/test_pack.h"
#include "tracing/shape_content.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;
using tracing::TraceShape;

TraceShape shapeOf(ScriptSession& app, const std::string& key) {
    const auto& symbols = app.runtime().pack().symbols;
    const auto found = symbols.find("traceShape_" + key);
    EXPECT_NE(found, symbols.end()) << key;
    std::string error;
    const auto shape = tracing::shapeFromSymbol(*found->second, error);
    EXPECT_TRUE(shape) << error;
    return shape.value_or(TraceShape{});
}

std::string point(tracing::TracePoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A stroke as a finger writes it: down at its start, a move to each point, up at its end.
std::string written(const tracing::Stroke& stroke) {
    std::string script = "down " + point(stroke.points.front()) + "\n";
    for (std::size_t i = 1; i < stroke.points.size(); ++i) script += "move " + point(stroke.points[i]) + "\n";
    return script + "up " + point(stroke.points.back()) + "\n";
}

Lines answered(ScriptSession& app) {
    Lines lines;
    for (const auto& a : app.session().host().learner().current().answers)
        lines.push_back(a.activity + " " + a.asked + " " + a.chosen + " " + std::to_string(a.right));
    return lines;
}

void openScreen(ScriptSession& app) {
    app.toMenu();
    app.run("click a001\nclick writing/start\ntick 60\n");
    app.takeLines();
}

TEST(WriteLetters, EachShapeWrittenOrLeftAfterATryGoesToTheRecordOnce) {
    ScriptSession app(defaultPack(), appRegistry());
    openScreen(app);
    const TraceShape alif = shapeOf(app, "alif.isolated");
    app.run(written(alif.strokes[0]) + "wait 2\n");
    // Written: nothing more is judged or reported.
    app.run(written(alif.strokes[0]));
    app.run("click writing/next\n");
    // Alif's final form: looked at, not touched, and left: nothing to report.
    app.run("click writing/next\n");
    const TraceShape baa = shapeOf(app, "ba.isolated");
    app.run(written(baa.strokes[1]) + written(baa.strokes[0]) + written(baa.strokes[1]));
    // The next form tried once and left by the previous arrow, then by the home button.
    app.run("click writing/next\n" + written(baa.strokes[1]) + "click writing/previous\n" + written(baa.strokes[1]) +
            "clickat 1440 60\n");
    EXPECT_EQ(answered(app), (Lines{"writeLetters alif.isolated written 1/1 strokes right first time 1",
                                    "writeLetters ba.isolated written 1/2 strokes right first time 0",
                                    "writeLetters ba.initial abandoned 0/2 strokes right first time 0",
                                    "writeLetters ba.isolated abandoned 0/2 strokes right first time 0"}));
    // From the shape's opening: the 60 frames that openScreen waited.
    EXPECT_EQ(app.session().host().learner().current().answers.front().responseMs, 2500);
}

TEST(WriteLetters, WhatIsNotTheChildsWritingIsNoMiss) {
    ScriptSession app(defaultPack(), appRegistry());
    openScreen(app);
    const TraceShape alif = shapeOf(app, "alif.isolated");
    // A press on the next arrow pages on without the soft sound of a stroke that missed.
    app.run("click writing/next\nclick writing/previous\ntick 60\n");
    EXPECT_EQ(app.takeLines("log "), Lines{});
    // A touch the system cancels half way: the stroke is asked again, silently, and then counts.
    app.run("down " + point(alif.strokes[0].points[0]) + "\nmove " + point(alif.strokes[0].points[3]) + "\n");
    app.session().host().pointer(PointerPhase::Cancel, -1, -1);
    app.run(written(alif.strokes[0]));
    EXPECT_EQ(app.takeLines("log "), Lines{"log writeLetters alif.isolated written"});
    EXPECT_EQ(answered(app), Lines{"writeLetters alif.isolated written 1/1 strokes right first time 1"});
}

TEST(WriteLetters, StrokesThatMissOftenDoNotTakeTheWrittenStrokesInk) {
    ScriptSession app(defaultPack(), appRegistry());
    openScreen(app);
    const TraceShape tta = shapeOf(app, "tta.isolated");
    std::string toShape;
    for (int i = 0; i < 50; ++i) toShape += "click writing/next\n";
    app.run(toShape + "tick 60\n" + written(tta.strokes[0]));
    ASSERT_TRUE(app.get("writing/ink/i1")["visible"]);
    // The bar begun right and lifted short of its end, again and again: more ink in all
    // than the pool holds.
    const auto& bar = tta.strokes[1].points;
    std::string miss = "down " + point(bar.front()) + "\n";
    for (std::size_t i = 1; i + 2 < bar.size(); ++i) miss += "move " + point(bar[i]) + "\n";
    miss += "up " + point(bar[bar.size() - 3]) + "\nwait 0.5\n";
    for (int i = 0; i < 20; ++i) app.run(miss);
    EXPECT_EQ(app.takeLines("log ").size(), 21u) << "the body, then twenty misses";
    EXPECT_TRUE(app.get("writing/ink/i1")["visible"]) << "the body's first dot";
    app.run(written(tta.strokes[1]));
    EXPECT_EQ(app.takeLines("log ").back(), "log writeLetters tta.isolated written");
}

TEST(WriteLetters, PracticeEndsItsRoundWithAShapeFoundHardAndItsCardOpensIt) {
    ScriptSession app(defaultPack(), appRegistry());
    openScreen(app);
    const TraceShape alif = shapeOf(app, "alif.isolated");
    const TraceShape baa = shapeOf(app, "ba.isolated");
    // Alif written at once; baa's dot tried before its body: baa was the hard one.
    app.run(written(alif.strokes[0]) + "click writing/next\nclick writing/next\n" + written(baa.strokes[1]) +
            written(baa.strokes[0]) + written(baa.strokes[1]) + "clickat 1440 60\nclick a002\nclick practice/start\n");
    std::string prompt;
    for (int asked = 0; asked < 20; ++asked) {
        prompt = app.get("practice/prompt")["text"];
        if (prompt.starts_with("اكتب")) break;
        app.run("click practice/opt1\nwait 1.3\n");
    }
    ASSERT_EQ(prompt, "اكتب هذا الحرف مرة أخرى\nWrite this letter again");
    EXPECT_EQ(app.get("practice/opt1/label")["text"], "ب");
    EXPECT_FALSE(app.get("practice/opt2")["visible"]);
    app.run("click practice/opt1\n");
    EXPECT_EQ(app.state()["global"], app.root().currentFrame());
    EXPECT_EQ(app.get("writing")["label"], "ba.isolated");
    EXPECT_EQ(app.get("writing/shape")["symbol"], "traceShape_ba.isolated");
}

TEST(WriteLetters, EveryShapeClipReadsBackAsItsTableRow) {
    ScriptSession app(defaultPack(), appRegistry());
    std::size_t shapes = 0;
    for (const auto& [name, symbol] : app.runtime().pack().symbols) {
        if (!name.starts_with(tracing::kShapeSymbolPrefix)) continue;
        SCOPED_TRACE(name);
        ++shapes;
        std::string error;
        const auto shape = tracing::shapeFromSymbol(*symbol, error);
        ASSERT_TRUE(shape) << error;
        EXPECT_EQ(shape->strokes.front().kind, tracing::StrokeKind::Body);
        EXPECT_FALSE(shape->letter.empty());
    }
    EXPECT_GE(shapes, 100u);
}

TEST(WriteLetters, AShapeClipThatIsNotOneSaysWhy) {
    struct Case {
        const char* name;
        const char* symbols;
        const char* error;
    };
    const char* line = R"("L": {"layers": [[{"shape": "polygon", "points": [[1, 1], [2, 2], [3, 3]], "fill": "#00000000"}]]})";
    const char* letter = R"({"shape": "text", "x": 0, "y": 0, "width": 100, "height": 100, "text": "ب", "size": 40, "color": "#000000", "align": "center"})";
    const Case cases[] = {
        {"no strokes", R"("traceShape_x.isolated": {"layers": [[)" "%L" R"(]]})", "needs its letter's text and at least one stroke"},
        {"a stroke out of number", R"("traceShape_x.isolated": {"layers": [[)" "%L" R"(, {"symbol": "L", "name": "2.body"}]]})",
         "stroke 1 is not named"},
        {"an unknown kind", R"("traceShape_x.isolated": {"layers": [[)" "%L" R"(, {"symbol": "L", "name": "1.tail"}]]})",
         "stroke 1 is not named"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::string symbols = row.symbols;
        symbols.replace(symbols.find("%L"), 2, letter);
        const auto pack = packFromJson(packText(R"("RootClip": {"frames": 1},)" + symbols + "," + line));
        std::string error;
        EXPECT_FALSE(tracing::shapeFromSymbol(*pack->symbols.at("traceShape_x.isolated"), error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace huruf::test
