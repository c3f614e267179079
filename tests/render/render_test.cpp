// The renderer on small packs: the pixels each item of the content format must give.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "render_harness.h"

namespace huruf::test {
namespace {

// Each test builds a content pack from JSON, starts a stage on it, draws, and reads single pixels
// back. The first test checks those pixels against a table of known colours. The later ones mostly
// compare two pictures that must agree: a partial redraw with a full one, a scene with covered
// items with one without them, kept pictures with fresh ones. The order matters: start, then
// changes to the clips or the output size, then draw, then the pixel reads. The stage measures 200
// x 200, so stage and output coordinates match until a test sets another output size.
const Rgb kWhite{255, 255, 255};
const Rgb kBoxRed{200, 0, 0};

// A bare entry of the symbol list, without outer braces, so that it can be joined to others. Its
// fill, #C80000, is kBoxRed: C8 is 200.
constexpr const char* kBox =
    R"("Box": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#C80000"}]]})";

// The comma is put in here, so `symbols` must hold at least one entry and must not begin with a
// comma.
std::string withBox(const std::string& symbols) { return packText(std::string(kBox) + ", " + symbols); }

struct Probe {
    int x, y;
    Rgb expected;
    int tolerance = 3;
};

// One row of the table. The pack is held as a string of its own because most rows build theirs on
// the spot.
struct PixelCase {
    const char* name;
    std::string pack;
    // Null when the row needs no change. It runs before the draw, so what it alters is already in
    // the first picture.
    std::function<void(RenderedStage&)> setUp;  // after start
    // Null leaves both states unset. A string other than "over" counts as down, and the pack must
    // then have a root child named "btn".
    const char* button;                          // "over" or "down": the state of child "btn"
    std::vector<Probe> probes;
};

// Both arrays run red, green, blue, alpha. Offsets count in colour steps of 0 to 255, not in
// fractions.
ColourTransform transform(std::array<double, 4> multiplier, std::array<double, 4> offset) {
    ColourTransform t;
    t.multiplier = multiplier;
    t.offset = offset;
    return t;
}

TEST(Renderer, PixelsOfEachItem) {
    // The three states share one box, 20 to 60 on both axes, and differ in colour alone, so the
    // pixel at 40,40 tells which state was drawn.
    const std::string buttonPack = packText(R"(
        "Btn": {"kind": "button",
                "up":   [{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#FF0000"}],
                "over": [{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#00FF00"}],
                "down": [{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#0000FF"}]},
        "RootClip": {"layers": [[{"symbol": "Btn", "name": "btn", "x": 20, "y": 20}]]})");
    // Probes stand on both sides of an edge, or where a wrong result would show. The tween goes
    // from x 0 on frame 1 to 100 on frame 3, so one tick gives 50 and the box covers 50 to 90: 20
    // would be red on frame 1 and 120 on frame 3. Half alpha over white gives 200 * 0.5 + 255 *
    // 0.5 = 227.5, hence 228, and 127.5, hence 128, for the other channels. The corner of radius
    // 40 has its centre at 90,90: 55,55 is about 49 away, outside, and 65,65 about 35, inside.
    const PixelCase cases[] = {
        {"a shape's fill", withBox(R"("RootClip": {"layers": [[{"symbol": "Box", "name": "b", "x": 20, "y": 20}]]})"),
         nullptr, nullptr, {{40, 40, kBoxRed}, {10, 10, kWhite}, {59, 59, kBoxRed}, {61, 61, kWhite}}},
        {"a shape's fill under a tint",
         withBox(R"("RootClip": {"layers": [[{"symbol": "Box", "name": "b", "x": 20, "y": 20}]]})"),
         [](RenderedStage& s) { s.root().child("b")->setColourTransform(ColourTransform::tint(0, 0, 255)); }, nullptr,
         {{40, 40, {0, 0, 255}}, {10, 10, kWhite}}},
        {"a nested transform: the child's first, then the parent's",
         withBox(R"("Outer": {"layers": [[{"symbol": "Box", "name": "b", "x": 20, "y": 20}]]},
                    "RootClip": {"layers": [[{"symbol": "Outer", "name": "o"}]]})"),
         [](RenderedStage& s) {
             DisplayObject* outer = s.root().child("o");
             // Red tells the order: the child gives 200 + 20 = 220, then the parent 220 * 0.5 + 10
             // = 120. The other way round it would be 200 * 0.5 + 10 + 20 = 130, well beyond the
             // tolerance of 3.
             outer->setColourTransform(transform({0.5, 1, 1, 1}, {10, 0, 0, 0}));
             outer->asClip()->child("b")->setColourTransform(transform({1, 1, 1, 1}, {20, 0, 0, 0}));
         },
         nullptr, {{40, 40, {120, 0, 0}}}},
        {"alpha over the background",
         withBox(R"("RootClip": {"layers": [[{"symbol": "Box", "x": 20, "y": 20, "alpha": 0.5}]]})"), nullptr, nullptr,
         {{40, 40, {228, 128, 128}, 2}}},
        {"a rounded corner: outside and inside",
         packText(R"("RootClip": {"layers": [[{"shape": "rect", "x": 50, "y": 50, "width": 100, "height": 100,
                                              "fill": "#000000", "radius": 40}]]})"),
         nullptr, nullptr, {{55, 55, kWhite}, {65, 65, {0, 0, 0}}, {100, 52, {0, 0, 0}}, {145, 145, kWhite}}},
        {"a stroke outside a fill",
         packText(R"("RootClip": {"layers": [[{"shape": "ellipse", "x": 50, "y": 50, "width": 100, "height": 100,
                                              "fill": "#00FF00", "stroke": "#0000FF", "strokeWidth": 10}]]})"),
         nullptr, nullptr, {{100, 100, {0, 255, 0}}, {100, 50, {0, 0, 255}}, {100, 42, kWhite}, {52, 52, kWhite}}},
        {"a polygon",
         packText(R"("RootClip": {"layers": [[{"shape": "polygon", "points": [[0, 0], [100, 0], [0, 100]],
                                              "fill": "#000000"}]]})"),
         nullptr, nullptr, {{20, 20, {0, 0, 0}}, {80, 80, kWhite}}},
        {"a tween's middle frame",
         withBox(R"("RootClip": {"frames": 3, "layers": [[{"symbol": "Box", "frames": [1, 3],
                                                          "tween": {"x": [0, 100]}}]]})"),
         [](RenderedStage& s) { s.tick(); }, nullptr, {{70, 20, kBoxRed}, {20, 20, kWhite}, {120, 20, kWhite}}},
        {"scale from the placement",
         withBox(R"("RootClip": {"layers": [[{"symbol": "Box", "x": 10, "y": 10, "scaleX": 2, "scaleY": 0.5}]]})"),
         nullptr, nullptr, {{85, 25, kBoxRed}, {85, 35, kWhite}}},
        {"an invisible clip draws nothing",
         withBox(R"("RootClip": {"layers": [[{"symbol": "Box", "x": 20, "y": 20, "visible": false}]]})"), nullptr,
         nullptr, {{40, 40, kWhite}}},
        {"a button up", buttonPack, nullptr, nullptr, {{40, 40, {255, 0, 0}}}},
        {"a button the pointer is over", buttonPack, nullptr, "over", {{40, 40, {0, 255, 0}}}},
        {"a button held down", buttonPack, nullptr, "down", {{40, 40, {0, 0, 255}}}},
    };
    for (const PixelCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new stage for each row, so no clip change or button state carries over to the next.
        RenderedStage stage(row.pack);
        stage.start();
        if (row.setUp) row.setUp(stage);
        ButtonStates buttons;
        // The conditional picks which of the two fields is assigned; the other keeps its default.
        if (row.button) (std::string(row.button) == "over" ? buttons.over : buttons.down) = stage.root().child("btn");
        stage.draw(buttons);
        for (const Probe& p : row.probes) {
            const Rgb got = stage.at(p.x, p.y);
            // EXPECT rather than ASSERT, so one wrong probe does not keep the rest of the table
            // from running.
            EXPECT_TRUE(near(got, p.expected, p.tolerance))
                << "at " << p.x << "," << p.y << ": got " << got.r << "," << got.g << "," << got.b << " expected "
                << p.expected.r << "," << p.expected.g << "," << p.expected.b;
        }
    }
}

// Redrawing only what changed gives the same picture as drawing everything.
TEST(Renderer, RedrawingWhatChangedMatchesAFullDraw) {
    // The boxes overlap between 30 and 50 on both axes, so moving `b` uncovers a part of `a`. The
    // text lies far below, at 150 to 190, and should not be painted again.
    const std::string pack = withBox(R"("RootClip": {"layers": [[
        {"symbol": "Box", "name": "a", "x": 10, "y": 10}, {"symbol": "Box", "name": "b", "x": 30, "y": 30},
        {"shape": "text", "x": 0, "y": 150, "width": 200, "height": 40, "text": "حروف", "size": 24,
         "color": "#000000", "align": "center"}]]})");
    RenderedStage stage(pack);
    stage.start();
    // The first draw has no earlier picture to build on, so it reports the whole stage.
    EXPECT_EQ(stage.draw(), (PixelRect{0, 0, 200, 200}));
    EXPECT_TRUE(stage.draw().empty()) << "nothing changed, nothing redrawn";
    EXPECT_EQ(stage.renderer().itemsPaintedLastDraw(), 0u);

    // The box leaves 30..70 and now covers 60..100, with y still 30..70. Old and new place
    // together span 70 x 40 = 2800 pixels, well under the limit of 10000 below.
    stage.root().child("b")->setX(60);
    const PixelRect changed = stage.draw();
    EXPECT_FALSE(changed.empty());
    EXPECT_LT(changed.area(), 200 * 200 / 4) << "only around the clip that moved";
    EXPECT_LE(stage.renderer().itemsPaintedLastDraw(), 2u) << "the moved box and the one it overlapped";

    RenderedStage fresh(pack);
    fresh.start();
    // Moved before its first draw, so this stage paints the final scene in one full draw and never
    // shows the old place.
    fresh.root().child("b")->setX(60);
    fresh.draw();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgb a = stage.at(x, y), b = fresh.at(x, y);
            // Tolerance 0: a leftover edge of the old place would fail here. ASSERT stops at the
            // first differing pixel instead of reporting up to 40000.
            ASSERT_TRUE(near(a, b, 0)) << "at " << x << "," << y;
        }
}

// What the plan hides under an opaque fill changes no pixel: the picture is the one drawn
// without the hidden items, at fractional placements, scales and rounded corners alike; an
// item in the card's rounded corner shows.
TEST(Renderer, ItemsHiddenUnderAnOpaqueFillLeaveThePictureAsItIs) {
    // Both packs hold the pip and the card; `withHidden` adds two ellipses between them. Later
    // entries are drawn on top, so the card must come last to cover them. It spans about 20.4 to
    // 152.4 across and 19.7 to 129.7 down, and both ellipses lie well within its rounded outline.
    const auto pack = [](bool withHidden) {
        const std::string pip = R"({"symbol": "Pip", "x": 23.5, "y": 22.5},)";
        const std::string under = !withHidden ? pip : pip + R"({"symbol": "Under", "x": 45.3, "y": 44.6, "scaleX": 1.7},
                                                  {"symbol": "Under", "x": 100.2, "y": 90.7},)";
        return packText(R"(
            "Under": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 30, "height": 20, "fill": "#0000FF",
                                   "stroke": "#FF00FF", "strokeWidth": 3}]]},
            "Pip": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 4, "height": 4, "fill": "#FF0000"}]]},
            "Card": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 110, "height": 110, "radius": 24,
                                  "fill": "#20A040", "stroke": "#103010", "strokeWidth": 2}]]},
            "RootClip": {"layers": [[)" + under + R"({"symbol": "Card", "x": 20.4, "y": 19.7, "scaleX": 1.2}]]})");
    };
    // 200 draws the stage at scale 1; 333 gives 1.665, so edges fall at other fractions of a
    // pixel.
    for (const int size : {200, 333}) {
        SCOPED_TRACE(size);
        RenderedStage hidden(pack(true)), bare(pack(false));  // bare: the pip only
        hidden.start();
        bare.start();
        hidden.renderer().setOutputSize(size, size);
        bare.renderer().setOutputSize(size, size);
        hidden.draw();
        bare.draw();
        // Four items are in the scene, so a count of 2 shows that both ellipses were skipped.
        // Without this check the pixel comparison would also pass if nothing were left out.
        EXPECT_EQ(hidden.renderer().itemsPaintedLastDraw(), 2u) << "the card, and the pip in its rounded corner";
        const double toOutput = size / 200.0;
        // The pip's centre is 25.5,24.5 on the stage; at size 333 that is 42.46,40.79, read at
        // pixel 42,40.
        EXPECT_TRUE(near(hidden.at(int(25.5 * toOutput), int(24.5 * toOutput)), {255, 0, 0}, 8)) << "the pip shows";
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) ASSERT_TRUE(near(hidden.at(x, y), bare.at(x, y), 0)) << x << "," << y;
    }
}

// Items that look the same from frame to frame are drawn from pictures kept at the
// output's scale; those must look as the items drawn afresh do.
TEST(Renderer, KeptPicturesLookLikeTheItemsDrawnAfresh) {
    // The button's scale of 1.5 and the output's 300 / 200 multiply to 2.25, so a picture kept at
    // stage size would look blurred. The two translucent dots overlap, which shows whether kept
    // pictures blend as fresh ones do.
    RenderedStage stage(packText(R"(
        "Btn": {"kind": "button", "up": [
            {"shape": "rect", "x": 0, "y": 0, "width": 90, "height": 50, "fill": "#3D84A8", "stroke": "#2B5C76",
             "strokeWidth": 3, "radius": 12},
            {"shape": "text", "x": 4, "y": 4, "width": 82, "height": 42, "text": "باب Door", "size": 18,
             "color": "#FFFFFF", "align": "center"}]},
        "Dot": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 30, "height": 20, "fill": "#E09F3E80",
                             "stroke": "#000000", "strokeWidth": 2}]]},
        "RootClip": {"layers": [[{"symbol": "Btn", "x": 10.5, "y": 20.25, "scaleX": 1.5, "scaleY": 1.5},
                                 {"symbol": "Dot", "x": 120, "y": 140}, {"symbol": "Dot", "x": 125, "y": 145}]]})"));
    stage.start();
    stage.renderer().setOutputSize(300, 300);
    stage.draw();  // drawn afresh
    // Stored row by row, so pixel x,y is at y * 300 + x, the index used in the comparison below.
    std::vector<Rgb> fresh;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) fresh.push_back(stage.at(x, y));
    for (int pass = 0; pass < 2; ++pass) {  // the third sight keeps them and draws from them
        // Without this the draw would find nothing changed and paint nothing, and the items would
        // not be seen again.
        stage.renderer().invalidate();
        stage.draw();
    }
    // Makes sure pictures were kept; otherwise the comparison would set fresh drawing against
    // fresh drawing.
    EXPECT_GT(stage.renderer().cachedPictureBytes(), 0u);
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) differing += !near(stage.at(x, y), fresh[std::size_t(y) * 300 + x], 2);
    EXPECT_EQ(differing, 0);
}

// A full redraw draws everything on show, so the pictures kept for what is no longer on
// show go with it, not one sweep later.
TEST(Renderer, AFullRedrawLetsThePicturesOfWhatLeftTheScreenGo) {
    RenderedStage stage(packText(R"(
        "Dot": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 60, "height": 40, "fill": "#E09F3E",
                             "stroke": "#000000", "strokeWidth": 2}]]},
        "RootClip": {"layers": [[{"symbol": "Dot", "name": "d", "x": 20, "y": 20}]]})"));
    stage.start();
    for (int pass = 0; pass < 3; ++pass) {  // kept at the third sight
        stage.renderer().invalidate();
        stage.draw();
    }
    // The zero at the end means something only if there was a picture to let go.
    ASSERT_GT(stage.renderer().cachedPictureBytes(), 0u);
    for (int i = 0; i < 30; ++i) stage.draw();  // nothing changes
    // The new width makes the old picture useless, and the new look is seen just once below, too
    // few times to be kept. So the bytes must fall to exactly 0.
    stage.root().child("d")->setScaleX(2);  // a look not seen before
    stage.renderer().invalidate();
    stage.draw();
    EXPECT_EQ(stage.renderer().cachedPictureBytes(), 0u);
}

// The bands show the colour the stage's empty background shows: a translucent one over black.
TEST(Renderer, LetterboxBandsAroundTheFittedStage) {
    // The last row has alpha 0x80, about 0.502: over black, 255 becomes 128 and 128 becomes 64.
    const struct {
        const char* background;
        Rgb shown;
    } rows[] = {{"#FFFFFF", kWhite}, {"#3366CC", {0x33, 0x66, 0xCC}}, {"#FF800080", {128, 64, 0}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.background);
        std::string pack = withBox(R"("RootClip": {"layers": [[{"symbol": "Box", "x": 0, "y": 0}]]})");
        // Swaps the first #FFFFFF in the pack, its background; the box has another colour. If the
        // text were not found, replace would throw rather than leave the row testing white.
        pack.replace(pack.find("#FFFFFF"), 7, row.background);
        RenderedStage stage(pack);
        stage.start();
        // The smaller of 400 / 200 and 200 / 200 sets the scale. The 200 columns left over make
        // two bands of 100, so the stage covers x 100 to 300.
        stage.renderer().setOutputSize(400, 200);  // the 200 x 200 stage scaled by 1 in the middle
        stage.draw();
        for (const int x : {50, 350}) EXPECT_TRUE(near(stage.at(x, 100), row.shown)) << "the band at x " << x;
        // Output x 120 is stage x 20, inside the box; 200,100 below is stage 100,100, on empty
        // background.
        EXPECT_TRUE(near(stage.at(120, 20), kBoxRed));
        EXPECT_TRUE(near(stage.at(200, 100), row.shown));
        double sx = 0, sy = 0;
        // The way back from output to stage takes off the band: 120 - 100 = 20 across, while y has
        // no band and stays 20.
        stage.renderer().fit().toStage(120, 20, sx, sy);
        EXPECT_DOUBLE_EQ(sx, 20);
        EXPECT_DOUBLE_EQ(sy, 20);
    }
}

}  // namespace
}  // namespace huruf::test
