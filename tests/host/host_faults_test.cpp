// Faults where the hosts each did their own thing, one row each: what `shot` draws under
// the pointer, when the advertising SDK's show lines arrive, and a press at a new point
// during a drag.

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// A button at (0, 0) red when up, green under the pointer, blue held down; two draggable
// pieces, `low` at x 100 and `high` at x 40 above it, each 40 x 40.
const std::string kPack = packText(R"(
    "RootClip": {"layers": [
        [{"symbol": "Btn", "name": "btn"}],
        [{"symbol": "Piece", "name": "low", "x": 100, "y": 100}],
        [{"symbol": "Piece", "name": "high", "x": 40, "y": 100}]]},
    "Btn": {"kind": "button",
        "up": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#FF0000"}],
        "over": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#00FF00"}],
        "down": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#0000FF"}]},
    "Piece": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#808080"}]]})");

// Pressing a piece logs its name before the drag starts, so the log tells which of two overlapping
// pieces took a press and how often. Releasing it ends the drag.
BehaviourRegistry pieceRegistry() {
    BehaviourRegistry r;
    addLambdas(r, "Piece", {{1, [](Clip& self) {
                                 Clip* piece = &self;
                                 self.bind(EventType::Press, "drag", [piece](Event&) {
                                     say(*piece, "drag " + piece->name().value_or("?"));
                                     piece->runtime().startDrag(*piece);
                                 });
                                 self.bind(EventType::Release, "drop", [piece](Event&) { piece->runtime().stopDrag(); });
                             }}});
    return r;
}

// The colour `shot` draws at (10, 10), as 0xRRGGBB.
std::uint32_t shotColour(ScriptSession& s) {
    // The process id keeps test processes running at the same time from overwriting each other's
    // picture.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("huruf-fault-" + std::to_string(::getpid()) + ".png")).string();
    s.run("shot " + path);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    // Stays 0 when the picture cannot be read. No row expects black, so a failed shot fails its
    // check instead of passing by chance.
    std::uint32_t pixel = 0;
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        // The stride is the length of a row in bytes, so the row is found on a byte pointer first
        // and only then read as 32-bit pixels. The mask drops the top byte, leaving 0xRRGGBB. The
        // pixel is copied before the surface is destroyed, because the surface owns the data.
        const unsigned char* row = cairo_image_surface_get_data(picture) + 10 * cairo_image_surface_get_stride(picture);
        pixel = reinterpret_cast<const std::uint32_t*>(row)[10] & 0xFFFFFF;
    }
    cairo_surface_destroy(picture);
    std::filesystem::remove(path);
    return pixel;
}

// Shows a loaded interstitial in a dispatch of the app's, as the ad controller does.
Lines showInterstitial(ScriptSession& s, bool fails) {
    auto ad = s.session().ads().createInterstitial();
    ad->load({});
    // The tick lets the load finish, so that there is an advert to show. The lines printed up to
    // then are thrown away below, leaving only what the show itself causes.
    s.tick();
    s.run(fails ? "ads show-fails on" : "ads show-fails off");
    s.takeLines();
    s.runtime().dispatch([&] { ad->show(); });
    Lines lines = s.takeLines("ad ");
    // The marker separates lines printed during the dispatch from those of the next tick. A show
    // line that came too early would stand before it and break the comparison.
    lines.push_back("-- tick --");
    s.tick();
    for (const std::string& line : s.takeLines("ad ")) lines.push_back(line);
    return lines;
}

TEST(HostFaults, EachRowIsMended) {
    const struct {
        const char* fault;
        std::function<void(ScriptSession&)> check;
    } rows[] = {
        {"shot draws no button state without a pointer",
         [](ScriptSession& s) { EXPECT_EQ(shotColour(s), 0xFF0000u); }},
        {"shot draws the button under the pointer in its over state",
         [](ScriptSession& s) {
             s.run("move 10 10");
             EXPECT_EQ(shotColour(s), 0x00FF00u);
         }},
        {"shot draws the button held down in its down state, and over again once released",
         [](ScriptSession& s) {
             s.run("down 10 10");
             EXPECT_EQ(shotColour(s), 0x0000FFu);
             s.run("up 10 10");
             EXPECT_EQ(shotColour(s), 0x00FF00u);
         }},
        {"a press that went down elsewhere leaves the button up when the pointer moves over it",
         [](ScriptSession& s) {
             // The button is only 20 wide, so the press at x 150 misses it. With the pointer still
             // held down from there, moving onto the button gives neither the over nor the down
             // colour.
             s.run("down 150 10\nmove 10 10");
             EXPECT_EQ(shotColour(s), 0xFF0000u);
         }},
        {"ad interstitial shown arrives at the next tick, with its event",
         [](ScriptSession& s) {
             EXPECT_EQ(showInterstitial(s, false), (Lines{"-- tick --", "ad interstitial shown"}));
         }},
        {"ad interstitial show-failed arrives at the next tick, with its event",
         [](ScriptSession& s) {
             EXPECT_EQ(showInterstitial(s, true), (Lines{"-- tick --", "ad interstitial show-failed"}));
         }},
        {"a press at a new point during a drag moves the piece there first, and it keeps the drag",
         [](ScriptSession& s) {
             // The first press takes high, at x 40, 10 in from its left edge. The second, at 130,
             // first moves it to 130 - 10 = 120, where it covers the point and lies above low,
             // which spans 100 to 140. So high is pressed again and low stays where it was.
             s.run("down 50 110\ndown 130 110");
             EXPECT_EQ(s.takeLines("log "), (Lines{"log drag high", "log drag high"}));
             EXPECT_EQ(s.get("high")["x"], 120);
             EXPECT_EQ(s.get("low")["x"], 100);
         }},
        {"a clickat at a new point during a drag drops the piece there",
         [](ScriptSession& s) {
             // The click's press carries the piece to 120 as above and its release ends the drag.
             // The last move proves the drop: a piece still held would follow the pointer to x
             // 190.
             s.run("down 50 110\nclickat 130 110\nmove 200 200");
             EXPECT_EQ(s.takeLines("log "), (Lines{"log drag high", "log drag high"}));
             EXPECT_EQ(s.get("high")["x"], 120);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fault);
        // A new session for each row, so that no pointer position, held button or moved piece
        // carries over into the next.
        ScriptSession s(kPack, pieceRegistry());
        row.check(s);
    }
}

}  // namespace
}  // namespace huruf::test
