// The walk of the display tree: drawing order, placement on stage with tweens, composed
// colour transforms, and the hit test that runs it from the top, on the edges of every
// box-shaped target.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "platform/runtime/display_list.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// A 10 x 10 rect shape at the origin, in the given colour.
std::string square(const char* colour) {
    return std::string(R"({"shape": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "fill": ")") + colour + "\"}";
}

// `tweened` moves from x 0 to 40 and fades out over root frames 1..5; `half` is half
// transparent and holds `inner`; `field` is a text box of 30 x 20; `btn` takes the pointer
// only on its hit rect, which lies apart from what it draws.
const std::string kPack = packText(std::string(R"(
    "RootClip": {"frames": 5, "layers": [
        [)") + square("#111111") + R"(],
        [{"symbol": "Box", "name": "tweened", "y": 100, "tween": {"x": [0, 40], "alpha": [1, 0]}},
         {"symbol": "Holder", "name": "half", "x": 100, "y": 0, "scaleX": 2, "scaleY": 2, "alpha": 0.5},
         {"symbol": "Field", "name": "field", "x": 0, "y": 150},
         {"symbol": "Btn", "name": "btn", "x": 100, "y": 150}]]},
    "Box": {"layers": [[)" + square("#222222") + R"(]]},
    "Holder": {"layers": [[)" + square("#333333") + R"(], [{"symbol": "Box", "name": "inner", "x": 5, "y": 5}]]},
    "Field": {"kind": "text", "width": 30, "height": 20, "text": "hi", "size": 12, "color": "#000000", "align": "left"},
    "Btn": {"kind": "button", "up": [)" + square("#444444") + R"(],
            "hit": [{"shape": "rect", "x": 20, "y": 0, "width": 10, "height": 10, "fill": "#000000"}]})");

std::string nameOf(const DisplayObject* o) { return !o ? "" : o->name() ? *o->name() : "root"; }

TEST(DisplayList, WalksBottomFirstWithStagePlacementTweensAndColour) {
    ScriptSession h(kPack);
    Runtime& rt = h.runtime();
    rt.root().stop();
    rt.root().showFrame(3);

    DisplayList list;
    list.build(rt.root());
    struct Row {
        std::string object;
        bool shape;
        double x, y, scale, alpha;
    };
    std::vector<Row> got;
    for (const DisplayItem& item : list.items())
        got.push_back({nameOf(item.object), item.shape != nullptr, item.placement.x, item.placement.y,
                       item.placement.scaleX, item.colour.multiplier[3]});
    const std::vector<Row> expected = {
        {"root", true, 0, 0, 1, 1},
        {"tweened", true, 20, 100, 1, 0.5},  // halfway through both tweens on frame 3
        {"half", true, 100, 0, 2, 0.5},
        {"inner", true, 110, 10, 2, 0.5},    // placed in `half`, which scales by 2
        {"field", false, 0, 150, 1, 1},
        {"btn", false, 100, 150, 1, 1},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].object);
        EXPECT_EQ(got[i].object, expected[i].object);
        EXPECT_EQ(got[i].shape, expected[i].shape);
        EXPECT_DOUBLE_EQ(got[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(got[i].y, expected[i].y);
        EXPECT_DOUBLE_EQ(got[i].scale, expected[i].scale);
        EXPECT_DOUBLE_EQ(got[i].alpha, expected[i].alpha);
    }

    // A subtree stands where its ancestors place it.
    list.build(*rt.root().child("half")->asClip());
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_DOUBLE_EQ(list.items()[1].placement.x, 110);
    // Nothing of an invisible object is walked.
    rt.root().child("half")->setVisible(false);
    list.build(*rt.root().child("half")->asClip());
    EXPECT_TRUE(list.items().empty());
}

TEST(DisplayList, HitTestTakesTheTopmostTargetOnHalfOpenBoxes) {
    struct Case {
        double x, y;
        const char* target;
    };
    const Case cases[] = {
        // A shape's box: its left and top edges hit, its right and bottom edges do not.
        {0, 0, "root"}, {9.999, 9.999, "root"}, {10, 5, ""}, {5, 10, ""},
        // The tween moves where the box is drawn, and it is hit there: x 0..10 on frame 1.
        {0, 100, "tweened"}, {10, 100, ""},
        // Scaled by 2: the holder covers 100..120, the inner box 110..130 on top of it.
        {100, 0, "half"}, {109.9, 19.9, "half"}, {110, 10, "inner"}, {129.9, 29.9, "inner"}, {130, 20, ""},
        // A text field's box, 30 x 20.
        {0, 150, "field"}, {29.9, 169.9, "field"}, {30, 160, ""}, {10, 170, ""},
        // A button takes the pointer on its hit drawing only, with the same edges.
        {105, 155, ""}, {120, 150, "btn"}, {129.9, 159.9, "btn"}, {130, 155, ""}, {125, 160, ""},
    };
    ScriptSession h(kPack);
    Runtime& rt = h.runtime();
    rt.root().stop();
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(nameOf(rt.hitTest(row.x, row.y)), row.target);
    }
}

TEST(DisplayList, PointerPassesThroughABitmapToWhatLiesBeneath) {
    ScriptSession h(kPack);
    Runtime& rt = h.runtime();
    auto bitmap = std::make_unique<Bitmap>(rt, 2, 2, std::vector<std::uint8_t>(16, 255));
    bitmap->setWidth(50);
    bitmap->setHeight(50);
    DisplayObject& added = rt.root().addChild(std::move(bitmap));

    DisplayList list;
    list.build(rt.root());
    ASSERT_FALSE(list.items().empty());
    EXPECT_EQ(list.items().back().object, &added);  // drawn above everything
    EXPECT_EQ(nameOf(rt.hitTest(5, 5)), "root");    // yet the root's square takes the press
    EXPECT_EQ(rt.hitTest(40, 40), nullptr);
}

}  // namespace
}  // namespace huruf::test
