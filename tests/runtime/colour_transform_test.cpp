// Colour transforms: applying, tinting, composing a child's under its parent's, clamping.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/runtime/clip.h"
#include "platform/runtime/colour_transform.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Rgba = std::array<double, 4>;

// Builds the transforms under test and the expected ones alike; indices 0 to 2 are the colour
// channels and 3 is alpha.
ColourTransform make(Rgba multiplier, Rgba offset) {
    ColourTransform t;
    t.multiplier = multiplier;
    t.offset = offset;
    return t;
}

Rgba applyAll(const ColourTransform& t, Rgba v) { return {t.apply(0, v[0]), t.apply(1, v[1]), t.apply(2, v[2]), t.apply(3, v[3])}; }

TEST(RuntimeColourTransform, AppliesPerChannelAndClamps) {
    struct Case {
        const char* name;
        ColourTransform transform;
        Rgba in, out;
    };
    // A channel becomes value * multiplier + offset, then is held to 0..255. The third row gives
    // 100 * 0.5 + 10 = 60, 50 * 2 - 20 = 80, 0 * 1 + 5 = 5 and 200 * 0.5 + 0 = 100.
    const Case cases[] = {
        {"identity", ColourTransform::identity(), {200, 100, 50, 128}, {200, 100, 50, 128}},
        {"tint at strength 1 leaves alpha", ColourTransform::tint(10, 20, 30), {200, 100, 50, 128}, {10, 20, 30, 128}},
        {"multiplier and offset", make({0.5, 2, 1, 0.5}, {10, -20, 5, 0}), {100, 50, 0, 200}, {60, 80, 5, 100}},
        {"clamped above 255", make({2, 1, 1, 1}, {0, 300, 0, 100}), {200, 0, 0, 200}, {255, 255, 0, 255}},
        {"clamped below 0", make({-1, 1, 1, 1}, {0, -300, 0, 0}), {200, 100, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(applyAll(row.transform, row.in), row.out);
    }
}

TEST(RuntimeColourTransform, ChildFirstThenParent) {
    const ColourTransform parent = make({0.5, 1, 2, 0.5}, {10, 0, -5, 20});
    const ColourTransform child = ColourTransform::tint(100, 40, 20);
    // The tint's colour multipliers are 0, so only its offsets reach the parent: 100 * 0.5 + 10 =
    // 60, 40 * 1 + 0 = 40, 20 * 2 - 5 = 35. Alpha keeps the parent's 0.5 and 20.
    const ColourTransform both = ColourTransform::compose(parent, child);
    EXPECT_EQ(both.multiplier, (Rgba{0, 0, 0, 0.5}));
    EXPECT_EQ(both.offset, (Rgba{60, 40, 35, 20}));  // child's offsets scaled by the parent's multipliers
    // Within range the composition draws what applying the two in turn draws.
    const Rgba v{30, 60, 90, 120};
    // Both sides come to {60, 40, 35, 80}. A child result outside 0..255 would be clamped before
    // the parent saw it, which the composed transform cannot do, so v and the transforms have to
    // stay in range.
    EXPECT_EQ(applyAll(both, v), applyAll(parent, applyAll(child, v)));
    EXPECT_EQ(ColourTransform::compose(ColourTransform::identity(), child), child);
    EXPECT_EQ(ColourTransform::compose(parent, ColourTransform::identity()), parent);
}

TEST(RuntimeColourTransform, ConcatenatedOverTheDisplayTreeAndAlphaFromThePlacement) {
    ScriptSession h(packText(R"(
        "RootClip": {"frames": 1, "layers": [[{"symbol": "Outer", "name": "outer", "alpha": 0.5}]]},
        "Outer": {"frames": 1, "layers": [[{"symbol": "Inner", "name": "inner"}]]},
        "Inner": {"frames": 1})"));
    DisplayObject& outer = *h.root().child("outer");
    DisplayObject& inner = *outer.asClip()->child("inner");
    // The placement's alpha lands in the alpha multiplier alone.
    EXPECT_EQ(outer.colourTransform(), make({1, 1, 1, 0.5}, {0, 0, 0, 0}));
    inner.setColourTransform(ColourTransform::tint(200, 0, 100));
    h.root().setColourTransform(make({1, 1, 0.5, 1}, {0, 10, 0, 0}));
    EXPECT_EQ(inner.concatenatedColourTransform(),
              ColourTransform::compose(h.root().colourTransform(),
                                       ColourTransform::compose(outer.colourTransform(), inner.colourTransform())));
    // Outer and inner give multipliers {0, 0, 0, 0.5} and offsets {200, 0, 100, 0}; the root then
    // halves the third offset to 50 and adds 10 to the second.
    EXPECT_EQ(inner.concatenatedColourTransform(), make({0, 0, 0, 0.5}, {200, 10, 50, 0}));
}

}  // namespace
}  // namespace huruf::test
