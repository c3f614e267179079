// The colouring page on a small inline pack: the palette table, painting by clicks at stage
// coordinates through moved, scaled and nested clips, the identity tint before any choice,
// the copies each object keeps, the picture's own tint covering its parts (in its transforms
// and in the pixels the renderer draws), and a page placed again starting over.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "activities/colouring_page.h"
#include "activity_pack.h"
#include "platform/headless/object_path.h"
#include "platform/render/renderer.h"
#include "platform/runtime/display_list.h"
#include "platform/runtime/clip.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

using Numbers = std::vector<double>;
const Numbers kIdentity = {1, 1, 1, 1, 0, 0, 0, 0};
const Numbers kHalfAlpha = {1, 1, 1, 0.5, 0, 0, 0, 0};
Numbers flat(double r, double g, double b) { return {0, 0, 0, 1, r, g, b, 0}; }

// The page stands at (100, 50) scaled 2; `color_mc` at (100, 0) in the page, scaled 0.5, so
// a point (x, y) of the picture is the stage point (300 + x, 50 + y). In the picture: its own
// paper (0..200 square), `house` at (20, 20) with `door` at (40, 50) scaled 0.5 holding
// `knob` at (30, 40); `sun` at (150, 10) drawn half transparent.
std::string pagePack() {
    std::string palette;
    int x = 0;
    for (const PaletteRow& row : paletteRows()) {
        palette += std::string(x ? ", " : "") + R"({"symbol": "Key", "name": ")" + std::string(row.button) +
                   R"(", "x": )" + std::to_string(x) + "}";
        x += 50;
    }
    return activityPack(R"(
        "ColorPaint": {"layers": [[)" + palette + R"(]]},
        "_5sss_1046": {"frames": 2, "layers": [[
            {"symbol": "ColorPaint", "name": "pallet_mc", "y": 250},
            {"symbol": "Box", "name": "currentColor_mc", "x": 0, "y": 0},
            {"symbol": "Picture", "name": "color_mc", "x": 100, "y": 0, "scaleX": 0.5, "scaleY": 0.5}]]},
        "Picture": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 200, "height": 200, "fill": "#FFFFFF"}],
            [{"symbol": "House", "name": "house", "x": 20, "y": 20},
             {"symbol": "Sun", "name": "sun", "x": 150, "y": 10, "alpha": 0.5}]]},
        "House": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#8B5A2B"},
            {"symbol": "Door", "name": "door", "x": 40, "y": 50, "scaleX": 0.5, "scaleY": 0.5}]]},
        "Door": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 80, "fill": "#2A9D8F"},
            {"symbol": "Knob", "name": "knob", "x": 30, "y": 40}]]},
        "Knob": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#FFD166"}]]},
        "Sun": {"layers": [[{"shape": "ellipse", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#FFD166"}]]})",
                        R"({"symbol": "_5sss_1046", "name": "page", "frames": [1, 1], "x": 100, "y": 50,
                            "scaleX": 2, "scaleY": 2})");
}

struct Page : ScriptSession {
    Page() : ScriptSession(pagePack(), activityRegistry()) {}
    Numbers colour(const std::string& path) { return get("page/" + path)["color"].get<Numbers>(); }
    void choose(const std::string& button) { run("click page/pallet_mc/" + button); }
    void paintAt(const std::string& point) { run("clickat " + point); }
};

const std::array<std::string, 6> kParts = {"color_mc", "color_mc/house", "color_mc/house/door",
                                           "color_mc/house/door/knob", "color_mc/sun", "currentColor_mc"};

TEST(ColouringPage, EachPaletteButtonGivesTheSwatchItsFlatColour) {
    const struct {
        std::string button;
        Numbers swatch;
    } rows[] = {
        {"white_btn", flat(255, 255, 255)}, {"gray_btn", flat(153, 153, 153)}, {"magenta_btn", flat(236, 0, 140)},
        {"cyan_btn", flat(0, 204, 255)},    {"blue_btn", flat(0, 0, 255)},     {"green_btn", flat(0, 153, 0)},
        {"purpal_btn", flat(153, 0, 204)},  {"red_btn", flat(255, 0, 0)},      {"yellow_btn", flat(255, 255, 0)},
        {"brown_btn", flat(96, 51, 0)},     {"orange_btn", flat(247, 148, 29)}, {"black_btn", flat(0, 0, 0)},
        {"blue2_btn", flat(0, 102, 255)},   {"r2_btn", flat(255, 0, 255)},     {"r3_btn", flat(255, 204, 255)},
        {"b2_btn", flat(51, 153, 255)},     {"o2_btn", flat(255, 204, 0)},     {"g2_btn", flat(102, 255, 102)},
        {"o3_btn", flat(255, 204, 153)},    {"g3_btn", flat(0, 102, 0)},       {"r4_btn", flat(255, 221, 221)},
    };
    ASSERT_EQ(std::size(rows), paletteRows().size());
    Page page;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        page.choose(row.button);
        EXPECT_EQ(page.colour("currentColor_mc"), row.swatch);
        // Twice leaves the same colour.
        page.choose(row.button);
        EXPECT_EQ(page.colour("currentColor_mc"), row.swatch);
        // The picture is not repainted by a choice.
        EXPECT_EQ(page.colour("color_mc/house"), kIdentity);
    }
}

TEST(ColouringPage, AClickPaintsTheInnermostClipUnderThePointerOnly) {
    const struct {
        std::string point;
        std::string painted;  // empty: nothing
    } rows[] = {
        {"330 80", "color_mc/house"},
        {"362 122", "color_mc/house/door"},
        {"377 142", "color_mc/house/door/knob"},
        {"470 80", "color_mc/sun"},       // its drawn transparency is replaced too
        {"305 240", "color_mc"},          // the paper lies directly in the picture
        {"700 500", ""},                  // beside the page
        {"319 80", "color_mc"},           // just left of the house
        {"320 80", "color_mc/house"},     // its left edge
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.point);
        Page page;
        page.choose("red_btn");
        page.paintAt(row.point);
        for (const std::string& part : kParts) {
            SCOPED_TRACE(part);
            const Numbers drawn = part == "color_mc/sun" ? kHalfAlpha : kIdentity;
            const Numbers wanted = part == row.painted || part == "currentColor_mc" ? flat(255, 0, 0) : drawn;
            EXPECT_EQ(page.colour(part), wanted);
        }
    }
}

TEST(ColouringPage, BeforeAnyChoiceAClickGivesTheIdentityAndClearsADrawnEffect) {
    Page page;
    page.paintAt("330 80");
    page.paintAt("470 80");
    EXPECT_EQ(page.colour("color_mc/house"), kIdentity);
    EXPECT_EQ(page.colour("color_mc/sun"), kIdentity);
    EXPECT_EQ(page.colour("currentColor_mc"), kIdentity);
}

TEST(ColouringPage, EachObjectKeepsTheCopyItWasGiven) {
    Page page;
    page.choose("red_btn");
    page.paintAt("330 80");
    page.choose("blue_btn");
    EXPECT_EQ(page.colour("color_mc/house"), flat(255, 0, 0));
    EXPECT_EQ(page.colour("currentColor_mc"), flat(0, 0, 255));
    page.paintAt("362 122");
    page.paintAt("362 122");
    EXPECT_EQ(page.colour("color_mc/house/door"), flat(0, 0, 255));
    EXPECT_EQ(page.colour("color_mc/house"), flat(255, 0, 0));
    page.paintAt("330 80");
    EXPECT_EQ(page.colour("color_mc/house"), flat(0, 0, 255));
    // The page plays on over its two frames: passing frame 1 again keeps the current tint.
    page.run("tick 3");
    page.paintAt("470 80");
    EXPECT_EQ(page.colour("color_mc/sun"), flat(0, 0, 255));
}

TEST(ColouringPage, APictureTintCoversEveryPartWhenDrawn) {
    Page page;
    page.choose("red_btn");
    page.paintAt("362 122");
    page.choose("green_btn");
    page.paintAt("305 240");
    // The colour a part is drawn with, after its own transform and every ancestor's.
    const auto shown = [&](const std::string& path, std::array<int, 4> drawn) {
        const DisplayObject* part = findByPath(page.root(), "page/" + path);
        const ColourTransform t = part->concatenatedColourTransform();
        std::array<double, 4> out{};
        for (int c = 0; c < 4; ++c) out[std::size_t(c)] = t.apply(c, drawn[std::size_t(c)]);
        return out;
    };
    const std::array<double, 4> green = {0, 153, 0, 255};
    EXPECT_EQ(shown("color_mc/house", {0x8B, 0x5A, 0x2B, 255}), green);
    EXPECT_EQ(shown("color_mc/house/door", {0x2A, 0x9D, 0x8F, 255}), green);
    EXPECT_EQ(shown("color_mc/house/door/knob", {0xFF, 0xD1, 0x66, 255}), green);
    EXPECT_EQ(shown("color_mc/sun", {0xFF, 0xD1, 0x66, 255}), (std::array<double, 4>{0, 153, 0, 127.5}));
}

TEST(ColouringPage, APictureTintCoversEveryPartInTheDrawnPicture) {
    Page page;
    page.choose("green_btn");
    page.paintAt("305 240");
    const DrawnStage drawn(page.root(), page.runtime().pack());
    const auto pixel = [&](int x, int y) { return drawn.at(x, y); };
    const std::array<int, 3> green = {0, 153, 0};
    const struct {
        const char* part;
        int x, y;
    } points[] = {
        {"the paper", 305, 240}, {"the house", 330, 80}, {"the door", 362, 122},
        {"the knob", 378, 143},  {"the sun", 470, 80},
    };
    // Within a step of rounding: the sun is drawn half transparent over the green paper.
    const auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a[c] - b[c]) > 2) return false;
        return true;
    };
    for (const auto& point : points) {
        const std::array<int, 3> got = pixel(point.x, point.y);
        EXPECT_TRUE(near(got, green)) << point.part << ": " << got[0] << ", " << got[1] << ", " << got[2];
    }
    // Beside the page the stage keeps its own colour.
    EXPECT_FALSE(near(pixel(700, 500), green));
}

TEST(ColouringPage, PlacedAgainItStartsOverAsDrawn) {
    Page page;
    page.choose("red_btn");
    page.paintAt("330 80");
    page.root().showFrame(2);
    page.root().showFrame(1);
    EXPECT_EQ(page.colour("currentColor_mc"), kIdentity);
    EXPECT_EQ(page.colour("color_mc/house"), kIdentity);
    page.paintAt("362 122");
    EXPECT_EQ(page.colour("color_mc/house/door"), kIdentity);
    EXPECT_EQ(page.colour("color_mc/house"), kIdentity);
}

}  // namespace
}  // namespace huruf::test
