// The frame plan on small stages: what it repaints, what it hides under opaque fills, and
// which items it paints from kept bitmaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/frame_plan.h"
#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// Three boxes on the 200 x 200 stage: "low" and "high" at the given places and fills, and a
// 10 x 10 "dot" at (150, 150) under neither.
std::string boxes(const std::string& lowFill, const std::string& highFill, const std::string& highRadius = "0") {
    return packText(R"("Low": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40,
                                             "fill": ")" + lowFill + R"("}]]},
        "High": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "radius": )" +
                    highRadius + R"(, "fill": ")" + highFill + R"("}]]},
        "Dot": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#000000"}]]},
        "RootClip": {"layers": [[{"symbol": "Low", "name": "low", "x": 30, "y": 30},
                                 {"symbol": "High", "name": "high", "x": 20, "y": 20},
                                 {"symbol": "Dot", "name": "dot", "x": 150, "y": 150}]]})");
}

// The app on a pack and a planner of its stage, planning what the stage shows now.
class PlannedStage {
public:
    explicit PlannedStage(const std::string& pack, BitmapRules rules = {})
        : m_session(pack), m_planner(200, 200, rules) {}
    Clip& root() { return m_session.root(); }
    FramePlanner& planner() { return m_planner; }
    const FramePlan& plan(const Overlay& overlay = {}) {
        m_list.build(root());
        FrameView frame;
        frame.list = &m_list;
        frame.overlay = overlay;
        return m_planner.plan(frame);
    }
    // The planned item of the object named `name`; none when it is not planned.
    std::optional<PlannedItem> item(const FramePlan& plan, const std::string& name) {
        const DisplayObject* object = root().child(name);
        for (const PlannedItem& item : plan.items)
            if (m_list.items()[item.index].object == object) return item;
        return std::nullopt;
    }
    // How it is painted (Nothing: not planned).
    PlannedItem::Paint paintOf(const FramePlan& plan, const std::string& name) {
        const std::optional<PlannedItem> planned = item(plan, name);
        return planned ? planned->paint : PlannedItem::Paint::Nothing;
    }

private:
    ScriptSession m_session;
    FramePlanner m_planner;
    DisplayList m_list;
};

const PixelRect kWhole{0, 0, 200, 200};

TEST(FramePlan, DamageIsWhatChangedSinceTheLastFrame) {
    struct Row {
        const char* name;
        std::function<void(PlannedStage&)> change;
        std::vector<PixelRect> damage;  // empty: nothing to paint
        bool whole;
    } rows[] = {
        {"nothing changed", [](PlannedStage&) {}, {}, false},
        {"the dot moved: where it was and where it is, merged as they touch",
         [](PlannedStage& s) { s.root().child("dot")->setX(155); }, {{148, 148, 19, 14}}, false},
        {"the dot went far: two rectangles",
         [](PlannedStage& s) { s.root().child("dot")->setX(10); }, {{8, 148, 14, 14}, {148, 148, 14, 14}}, false},
        {"the dot tinted", [](PlannedStage& s) { s.root().child("dot")->setColourTransform(ColourTransform::tint(0, 0, 255)); },
         {{148, 148, 14, 14}}, false},
        {"the big box moved: past half the output, all of it",
         [](PlannedStage& s) { s.root().child("high")->setX(95), s.root().child("high")->setY(95); }, {kWhole}, false},
        {"a new output size paints everything, bands too",
         [](PlannedStage& s) { s.planner().setOutputSize(200, 200), s.planner().invalidate(); }, {kWhole}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlannedStage stage(boxes("#FF0000", "#00FF0080"));
        const FramePlan& first = stage.plan();
        ASSERT_EQ(first.damage, std::vector<PixelRect>{kWhole});
        EXPECT_TRUE(first.whole);
        row.change(stage);
        const FramePlan& plan = stage.plan();
        EXPECT_EQ(plan.damage, row.damage);
        EXPECT_EQ(plan.whole, row.whole);
        if (row.damage.empty()) {
            EXPECT_TRUE(plan.items.empty());
        }
    }
}

TEST(FramePlan, AnOverlayThatCameOrWentIsRepainted) {
    PlannedStage stage(boxes("#FF0000", "#00FF0080"));
    stage.plan();
    Overlay overlay;
    overlay.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, {150, 10, 20, 20}, {1, 1, 1}));
    overlay.bounds = {150, 10, 20, 20};
    EXPECT_EQ(stage.plan(overlay).damage, (std::vector<PixelRect>{{148, 8, 24, 24}}));
    EXPECT_TRUE(stage.plan(overlay).damage.empty());
    EXPECT_EQ(stage.plan().damage, (std::vector<PixelRect>{{148, 8, 24, 24}}));
}

// The low box (30..70) lies under the high one (20..120) unless the high one lets it show.
TEST(FramePlan, WhatAnOpaqueFillCoversWholeIsHidden) {
    using Paint = PlannedItem::Paint;
    struct Row {
        const char* name;
        std::string pack;
        std::function<void(PlannedStage&)> change;
        Paint low;
    } rows[] = {
        {"under an opaque box", boxes("#FF0000", "#00FF00"), nullptr, Paint::Hidden},
        {"under a translucent box", boxes("#FF0000", "#00FF0080"), nullptr, Paint::Direct},
        {"under a box faded by its colour transform", boxes("#FF0000", "#00FF00"),
         [](PlannedStage& s) {
             ColourTransform faded;
             faded.multiplier[3] = 0.99;
             s.root().child("high")->setColourTransform(faded);
         },
         Paint::Direct},
        {"reaching past the box's edge", boxes("#FF0000", "#00FF00"),
         [](PlannedStage& s) { s.root().child("low")->setX(85); }, Paint::Direct},
        {"reaching within a pixel of the box's edge", boxes("#FF0000", "#00FF00"),
         [](PlannedStage& s) { s.root().child("low")->setX(79); }, Paint::Direct},
        {"well inside the box's edge", boxes("#FF0000", "#00FF00"),
         [](PlannedStage& s) { s.root().child("low")->setX(75); }, Paint::Hidden},
        {"inside the box but in its rounded corner", boxes("#FF0000", "#00FF00", "40"),
         [](PlannedStage& s) { s.root().child("low")->setX(22), s.root().child("low")->setY(22); }, Paint::Direct},
        {"inside the rounded box, clear of its corners", boxes("#FF0000", "#00FF00", "40"),
         [](PlannedStage& s) { s.root().child("low")->setX(50), s.root().child("low")->setY(50); }, Paint::Hidden},
        {"the box above it hidden itself", boxes("#FF0000", "#00FF00"),
         [](PlannedStage& s) { s.root().child("high")->setVisible(false); }, Paint::Direct},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlannedStage stage(row.pack);
        if (row.change) row.change(stage);
        const FramePlan& plan = stage.plan();
        EXPECT_EQ(stage.paintOf(plan, "low"), row.low);
        if (stage.root().child("high")->visible()) {
            EXPECT_EQ(stage.paintOf(plan, "high"), Paint::Direct);
        }
    }
}

// What opaque fills cover of an item, or of the background, is left out of where it is
// painted when that is much: the rest as rectangles apart.
TEST(FramePlan, WhatIsMostlyCoveredIsPaintedInPieces) {
    PlannedStage stage(boxes("#FF0000", "#00FF00"));
    stage.root().child("low")->setX(95);  // bounds 93..137 across, the high box's cover 21..119
    const FramePlan& plan = stage.plan();
    const std::optional<PlannedItem> low = stage.item(plan, "low");
    ASSERT_TRUE(low);
    EXPECT_EQ(low->paint, PlannedItem::Paint::Direct);
    EXPECT_EQ(low->pieces, (std::vector<PixelRect>{{119, 28, 18, 44}}));
    EXPECT_TRUE(stage.item(plan, "high")->pieces.empty());
    long long background = 0;
    for (const PixelRect& r : plan.background) {
        EXPECT_FALSE(r.intersects({21, 21, 98, 98})) << "under the high box";
        background += r.area();
    }
    EXPECT_EQ(background, 200 * 200 - 98 * 98 - 15 * 38) << "less the high box's cover, and the low one's beside it";

    stage.root().child("low")->setX(100);  // under it by less than half
    stage.planner().invalidate();
    EXPECT_TRUE(stage.item(stage.plan(), "low")->pieces.empty());
}

TEST(FramePlan, AnOverlayBoxHidesWhatIsUnderIt) {
    PlannedStage stage(boxes("#FF0000", "#00FF0080"));
    Overlay overlay;
    overlay.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Box, {0, 0, 200, 200}, {0, 0, 0}));
    overlay.bounds = {0, 0, 200, 200};
    const FramePlan& plan = stage.plan(overlay);
    EXPECT_EQ(stage.paintOf(plan, "low"), PlannedItem::Paint::Hidden);
    EXPECT_EQ(stage.paintOf(plan, "high"), PlannedItem::Paint::Hidden);
}

// A look painted a third time is kept as a bitmap and reused while it stays; a whole
// output painted after enough frames lets go of the bitmaps of what left it.
TEST(FramePlan, BitmapsAreKeptAtTheThirdSightAndReusedWhileTheLookStays) {
    using Paint = PlannedItem::Paint;
    PlannedStage stage(boxes("#FF0000", "#00FF0080"));
    auto paintOfDot = [&] {
        stage.planner().invalidate();
        const std::optional<PlannedItem> dot = stage.item(stage.plan(), "dot");
        return dot ? std::pair{dot->paint, dot->bitmap} : std::pair{Paint::Nothing, PlannedBitmap{}};
    };
    EXPECT_EQ(paintOfDot().first, Paint::Direct);
    EXPECT_EQ(paintOfDot().first, Paint::Direct);
    const auto [made, first] = paintOfDot();
    ASSERT_EQ(made, Paint::FromBitmap);
    EXPECT_EQ(first.use, PlannedBitmap::Use::Make);
    EXPECT_EQ(first.rect(), (PixelRect{148, 148, 14, 14}));
    const auto [reused, again] = paintOfDot();
    EXPECT_EQ(reused, Paint::FromBitmap);
    EXPECT_EQ(again.use, PlannedBitmap::Use::Reuse);
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(stage.planner().keptBitmapBytes(), (44u * 44 + 104 * 104 + 14 * 14) * 4) << "the three boxes'";

    // Moved by whole pixels, the same bitmap; by a fraction of one, a look not seen before.
    stage.root().child("dot")->setX(140);
    const auto [moved, there] = paintOfDot();
    EXPECT_EQ(moved, Paint::FromBitmap);
    EXPECT_EQ(there.id, first.id);
    EXPECT_EQ(there.rect(), (PixelRect{138, 148, 14, 14}));
    stage.root().child("dot")->setX(140.5);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(paintOfDot().first, Paint::Direct);

    // The bitmap of the dot at 150 goes at the next sweep: a whole output painted after
    // enough frames without it.
    std::vector<std::uint64_t> dropped;
    for (int i = 0; i < 30 && dropped.empty(); ++i) {
        stage.planner().invalidate();
        dropped = stage.plan().dropped;
    }
    EXPECT_EQ(dropped, std::vector<std::uint64_t>{first.id});
}

// A backend that fills shapes at less cost than it copies pixels keeps bitmaps of texts and
// pictures only.
TEST(FramePlan, BitmapsOfTextsAndPicturesOnlyWhenTheBackendSaysSo) {
    const std::string pack = packText(R"("RootClip": {"layers": [[
        {"shape": "ellipse", "x": 10, "y": 10, "width": 30, "height": 30, "fill": "#000000"},
        {"shape": "text", "x": 50, "y": 50, "width": 100, "height": 40, "text": "باب", "size": 20,
         "color": "#000000", "align": "left"}]]})");
    for (const bool shapes : {true, false}) {
        SCOPED_TRACE(shapes ? "shapes too" : "texts and pictures only");
        PlannedStage stage(pack, {.budget = 4u << 20, .shapes = shapes});
        std::vector<PlannedItem::Paint> paints;
        for (int i = 0; i < 3; ++i) {
            stage.planner().invalidate();
            paints.clear();
            for (const PlannedItem& item : stage.plan().items) paints.push_back(item.paint);
        }
        using Paint = PlannedItem::Paint;
        EXPECT_EQ(paints, (std::vector<Paint>{shapes ? Paint::FromBitmap : Paint::Direct, Paint::FromBitmap}));
    }
}

// A hidden item is seen for the bitmap rule, so that it is painted from a bitmap as soon as
// it shows, as it would have been had it never been covered.
TEST(FramePlan, AHiddenItemCountsAsSeenButMakesNoBitmap) {
    using Paint = PlannedItem::Paint;
    PlannedStage stage(boxes("#FF0000", "#00FF00"));
    for (int i = 0; i < 3; ++i) {
        stage.planner().invalidate();
        EXPECT_EQ(stage.paintOf(stage.plan(), "low"), Paint::Hidden);
    }
    stage.root().child("high")->setX(120);
    stage.planner().invalidate();
    const std::optional<PlannedItem> low = stage.item(stage.plan(), "low");
    ASSERT_TRUE(low);
    EXPECT_EQ(low->paint, Paint::FromBitmap);
    EXPECT_EQ(low->bitmap.use, PlannedBitmap::Use::Make);
}

// A stack of 60 x 60 opaque cards, each 10 further right and down than the one under it:
// "a", "b" and "c" mostly under the card above, "top" on them; and the dot, apart.
std::string stack() {
    return packText(R"("Card": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 60, "height": 60,
                                              "fill": "#3366CC", "stroke": "#000000", "strokeWidth": 2}]]},
        "Dot": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#000000"}]]},
        "RootClip": {"layers": [[{"symbol": "Card", "name": "a", "x": 20, "y": 20},
                                 {"symbol": "Card", "name": "b", "x": 30, "y": 30},
                                 {"symbol": "Card", "name": "c", "x": 40, "y": 40},
                                 {"symbol": "Card", "name": "top", "x": 50, "y": 50},
                                 {"symbol": "Dot", "name": "dot", "x": 170, "y": 170}]]})");
}

constexpr BitmapRules kLayers{.budget = 0, .shapes = false, .layerBudget = 1u << 20};

// The names of the items a layer of the plan paints.
std::vector<std::string> membersOf(PlannedStage& stage, const FramePlan& plan, const PlannedLayer& layer) {
    std::vector<std::string> names;
    for (const char* name : {"a", "b", "c", "top", "dot"}) {
        const std::optional<PlannedItem> item = stage.item(plan, name);
        if (item && item->layer >= 0 && &plan.layers[std::size_t(item->layer)] == &layer) names.emplace_back(name);
    }
    return names;
}

// The cards under the top one are a run each mostly covered: planned so a second time, it
// is kept as a layer, then reused; it is copied only where the top card leaves it to show.
TEST(FramePlan, ARunOfCoveredItemsIsKeptAsALayerAtItsSecondSight) {
    PlannedStage stage(stack(), kLayers);
    EXPECT_TRUE(stage.plan().layers.empty()) << "seen once";
    stage.planner().invalidate();
    const FramePlan& made = stage.plan();
    ASSERT_EQ(made.layers.size(), 1u);
    const PlannedLayer first = made.layers[0];
    EXPECT_EQ(first.use, PlannedLayer::Use::Make);
    EXPECT_EQ(membersOf(stage, made, made.layers[0]), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(first.rect, (PixelRect{17, 17, 86, 86}));
    long long shows = 0;
    for (const PixelRect& r : first.pieces) {
        EXPECT_FALSE(r.intersects({51, 51, 58, 58})) << "under the top card's fill";
        shows += r.area();
    }
    EXPECT_EQ(shows, 86 * 86 - 52 * 52) << "the layer less the top card's cover within it";
    EXPECT_EQ(stage.item(made, "top")->layer, -1);
    EXPECT_EQ(stage.item(made, "dot")->layer, -1);

    stage.planner().invalidate();
    const FramePlan& again = stage.plan();
    ASSERT_EQ(again.layers.size(), 1u);
    EXPECT_EQ(again.layers[0].use, PlannedLayer::Use::Reuse);
    EXPECT_EQ(again.layers[0].id, first.id);
    EXPECT_EQ(stage.planner().keptLayers(), 1u);
}

// A kept layer after a change: reused while its items look the same (whatever moves above
// them or elsewhere), dropped at once when one of them changes, and made again when the run
// is planned looking the same twice more.
TEST(FramePlan, ALayerIsDroppedWhenAnItemInItChanges) {
    enum class After { Reused, NotPlanned, Dropped, None };
    struct Row {
        const char* name;
        BitmapRules rules;
        std::function<void(PlannedStage&)> change;
        After after;
    } rows[] = {
        {"nothing changed, the whole output painted", kLayers, [](PlannedStage& s) { s.planner().invalidate(); },
         After::Reused},
        {"the top card moved", kLayers, [](PlannedStage& s) { s.root().child("top")->setX(52); }, After::Reused},
        {"the dot moved, apart from the stack", kLayers, [](PlannedStage& s) { s.root().child("dot")->setX(160); },
         After::NotPlanned},
        {"a card in it moved", kLayers, [](PlannedStage& s) { s.root().child("b")->setX(31); }, After::Dropped},
        {"a card in it tinted", kLayers,
         [](PlannedStage& s) { s.root().child("a")->setColourTransform(ColourTransform::tint(255, 0, 0)); },
         After::Dropped},
        {"a card in it gone", kLayers, [](PlannedStage& s) { s.root().child("c")->setVisible(false); },
         After::Dropped},
        {"rules without layers (the window's)", {.budget = 0}, [](PlannedStage& s) { s.planner().invalidate(); },
         After::None},
        {"a budget too small for it", {.budget = 0, .shapes = false, .layerBudget = 86 * 86 * 4 - 1},
         [](PlannedStage& s) { s.planner().invalidate(); }, After::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlannedStage stage(stack(), row.rules);
        stage.plan();
        stage.planner().invalidate();
        const std::uint64_t id = stage.plan().layers.empty() ? 0 : stage.plan().layers[0].id;
        ASSERT_EQ(stage.planner().keptLayers(), row.after == After::None ? 0u : 1u);
        row.change(stage);
        const FramePlan& plan = stage.plan();
        const bool dropped = std::find(plan.dropped.begin(), plan.dropped.end(), id) != plan.dropped.end();
        switch (row.after) {
            case After::Reused:
                ASSERT_EQ(plan.layers.size(), 1u);
                EXPECT_EQ(plan.layers[0].use, PlannedLayer::Use::Reuse);
                EXPECT_EQ(plan.layers[0].id, id);
                break;
            case After::NotPlanned:
                EXPECT_TRUE(plan.layers.empty());
                EXPECT_FALSE(dropped);
                EXPECT_EQ(stage.planner().keptLayers(), 1u);
                break;
            case After::Dropped:
                EXPECT_TRUE(dropped);
                EXPECT_TRUE(plan.layers.empty()) << "the new run seen once";
                EXPECT_EQ(stage.planner().keptLayers(), 0u);
                stage.planner().invalidate();
                if (stage.root().child("c")->visible()) {
                    const FramePlan& remade = stage.plan();
                    ASSERT_EQ(remade.layers.size(), 1u);
                    EXPECT_EQ(remade.layers[0].use, PlannedLayer::Use::Make);
                    EXPECT_NE(remade.layers[0].id, id);
                }
                break;
            case After::None:
                EXPECT_TRUE(plan.layers.empty());
                break;
        }
    }
}

}  // namespace
}  // namespace huruf::test
