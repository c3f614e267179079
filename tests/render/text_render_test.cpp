// Text through Pango: ink kept in its box, alignment the same for every script, Arabic
// shaped and laid out right to left, mixed lines in bidirectional order.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/text_layout.h"
#include "platform/runtime/clip.h"
#include "render_harness.h"

namespace huruf::test {
namespace {

const Rgb kWhite{255, 255, 255};

std::string textPack(const std::string& text, const char* align, int x = 0, int y = 0, int width = 200,
                     int height = 60, int size = 30) {
    return packText(R"("RootClip": {"layers": [[{"shape": "text", "x": )" + std::to_string(x) + R"(, "y": )" +
                    std::to_string(y) + R"(, "width": )" + std::to_string(width) + R"(, "height": )" +
                    std::to_string(height) + R"(, "text": ")" + text + R"(", "size": )" + std::to_string(size) +
                    R"(, "color": "#000000", "align": ")" + align + R"("}]]})");
}

// The ink columns of one text drawn alone on a fresh stage.
InkSpan inkOf(const std::string& pack, int top = 0, int bottom = 60) {
    RenderedStage stage(pack);
    stage.start();
    stage.draw();
    return inkColumns(stage.renderer(), top, bottom, kWhite);
}

TEST(TextRendering, InkStaysInsideItsBox) {
    // A line taller than its box: the tops and tails of its letters are cut at the box.
    RenderedStage stage(textPack("Ågjy", "left", 50, 50, 120, 20, 40));
    stage.start();
    stage.draw();
    int inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inBox = x >= 50 && x < 170 && y >= 50 && y < 70;
            const bool ink = !near(stage.at(x, y), kWhite, 8);
            if (inBox) inside += ink;
            else ASSERT_FALSE(ink) << "ink outside the box at " << x << "," << y;
        }
    EXPECT_GT(inside, 50);
}

TEST(TextRendering, TextLongerThanItsBoxKeepsTheLinesThatFitAndEndsWithAnEllipsis) {
    const struct {
        const char* name;
        std::string text;
        double height;
        int lines;
        bool ellipsized;
    } cases[] = {
        {"fits on one line", "Letters", 30, 1, false},
        {"two lines in a box of two", "Letters and their words", 70, 2, false},
        {"two lines in a box of one", "Letters and their words", 30, 1, true},
        {"Arabic: two lines in a box of one", "الحروف وكلماتها الحروف وكلماتها", 30, 1, true},
        {"a line taller than its box is kept", "Letters", 10, 1, false},
    };
    TextLayouts layouts;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const TextBlock block{&row.text, 200, row.height, 24, Align::Left, nullptr};
        PangoLayout* layout = layouts.layout(&row, 0, block, {});
        EXPECT_EQ(pango_layout_get_line_count(layout), row.lines);
        EXPECT_EQ(bool(pango_layout_is_ellipsized(layout)), row.ellipsized);
    }
}

TEST(TextRendering, AlignmentIsWhereTheLineStandsWhateverItsScript) {
    const struct {
        const char* name;
        const char* text;
        const char* align;
        int minLeft, maxLeft, minRight, maxRight;
    } cases[] = {
        {"Arabic right-aligned ends at the right edge", "بيت كبير", "right", 60, 200, 190, 200},
        {"Arabic left-aligned starts at the left edge", "بيت كبير", "left", 0, 6, 0, 140},
        {"Arabic centred", "بيت", "center", 60, 100, 100, 140},
        {"Latin right-aligned", "Home", "right", 60, 200, 190, 200},
        {"Latin left-aligned", "Home", "left", 0, 6, 0, 140},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const InkSpan ink = inkOf(textPack(row.text, row.align));
        ASSERT_GT(ink.width(), 0);
        EXPECT_GE(ink.left, row.minLeft);
        EXPECT_LE(ink.left, row.maxLeft);
        EXPECT_GE(ink.right, row.minRight);
        EXPECT_LE(ink.right, row.maxRight);
    }
}

TEST(TextRendering, ArabicIsShaped) {
    // Joined, a word's letters take their narrow connected forms; kept apart by zero-width
    // non-joiners they take their wider isolated forms.
    const InkSpan joined = inkOf(textPack("ببببب", "left"));
    const InkSpan apart = inkOf(textPack("ب\u200Cب\u200Cب\u200Cب\u200Cب", "left"));
    ASSERT_GT(joined.width(), 0);
    EXPECT_LT(joined.width(), apart.width());
}

TEST(TextRendering, MixedArabicAndLatinInBidirectionalOrder) {
    // An Arabic line is laid out right to left, so the Latin word at its end stands at its
    // left: left-aligned, its ink is the same as the Latin word's drawn alone.
    RenderedStage mixed(textPack("مرحبا ABC", "left"));
    mixed.start();
    mixed.draw();
    RenderedStage latin(textPack("ABC", "left"));
    latin.start();
    latin.draw();
    const InkSpan word = inkColumns(latin.renderer(), 0, 60, kWhite);
    const InkSpan line = inkColumns(mixed.renderer(), 0, 60, kWhite);
    ASSERT_GT(word.width(), 0);
    EXPECT_GT(line.width(), word.width() + 20);
    // Lines of different scripts stand at different heights, so compare the columns that
    // hold ink.
    auto inkIn = [](RenderedStage& stage, int x) {
        for (int y = 0; y < 60; ++y)
            if (!near(stage.at(x, y), kWhite, 24)) return true;
        return false;
    };
    int differing = 0;
    for (int x = 0; x < word.right + 2; ++x) differing += inkIn(mixed, x) != inkIn(latin, x);
    EXPECT_LE(differing, 2) << "the Latin word stands at the line's left";
}

TEST(TextRendering, TextFieldsDrawTheirTextAndItsChanges) {
    const std::string pack = packText(R"(
        "Field": {"kind": "text", "width": 200, "height": 60, "text": "", "size": 30, "color": "#000000", "align": "left"},
        "RootClip": {"layers": [[{"symbol": "Field", "name": "f"}]]})");
    RenderedStage stage(pack);
    stage.start();
    stage.draw();
    EXPECT_EQ(inkColumns(stage.renderer(), 0, 60, kWhite).width(), 0) << "empty at first";

    auto& field = static_cast<TextField&>(*stage.root().child("f"));
    field.setText("Hello");
    EXPECT_FALSE(stage.draw().empty()) << "a new text is drawn again";
    const InkSpan plain = inkColumns(stage.renderer(), 0, 60, kWhite);
    EXPECT_GT(plain.width(), 30);

    field.setHtmlText("<b>Hello</b> <i>world</i>");
    stage.draw();
    EXPECT_GT(inkColumns(stage.renderer(), 0, 60, kWhite).width(), plain.width()) << "HTML text shows its words";

    // Runs keep their styles: bold is wider than plain, a font colour is drawn in it.
    field.setHtmlText("<b>Hello</b>");
    stage.draw();
    EXPECT_GT(inkColumns(stage.renderer(), 0, 60, kWhite).width(), plain.width());
    field.setHtmlText("<font color=\"#FF0000\">Hello</font>");
    stage.draw();
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) red += near(stage.at(x, y), {255, 0, 0}, 10);
    EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace huruf::test
