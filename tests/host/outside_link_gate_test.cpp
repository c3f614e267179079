// The grown-up check before a link leaves the app: only a two-second hold on its button, by
// the events' own time stamps, opens the link; everything else leaves the app where it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "test_host.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// A button `b` over the whole 1280 x 800 stage.
const std::string kPack = packDocument(nlohmann::ordered_json::parse(R"({
    "RootClip": {"layers": [[{"symbol": "Btn", "name": "b"}]]},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 1280, "height": 800, "fill": "#FF0000"}]}})"));

// Puts the host behind the grown-up check on a virtual clock, so each test plays a person at the
// card by sending pointer events and moving time by hand. A link asked for through the runtime
// waits on the card; what really leaves the app, and what the app itself hears, ends up in
// `lines`, which the tests compare whole. Time moves in two ways that must not be mixed up:
// `waitMs` lets the host run frames as it passes, `busyMs` moves only the clock.
struct Gated : TestHost {
    Gated() : TestHost(kPack, true) {}
    // The pointer is dereferenced unchecked, which relies on the constructor having asked for the
    // check with its `true`.
    const OutsideLinkGate& gate() const { return *host->linkGate(); }
    // An event in the middle of `box`, stamped `stampUs` (now when not given).
    void at(PointerPhase phase, const StageBox& box, std::optional<std::int64_t> stampUs = std::nullopt) {
        host->pointer(phase, box.x + box.width / 2, box.y + box.height / 2, stampUs);
    }
    // Time passing in frames, as a host that draws the hold's progress runs them.
    void waitMs(int ms) {
        // The end is fixed before the first frame, and the last step is cut to land on it: 1999 ms
        // is 39 steps of 50 ms and one of 49. The loop ends only because `advanceTo` moves the
        // virtual clock on.
        const std::int64_t end = clock.nowUs() + ms * 1000;
        while (clock.nowUs() < end) host->advanceTo(std::min(clock.nowUs() + 50'000, end));
    }
    // Time passing while the host is kept from running (busy or stopped): no frame, no event.
    void busyMs(int ms) { clock.moveTo(clock.nowUs() + ms * 1000); }
};

// Each row gets a link waiting on the card, plays its steps, then compares every line logged and
// whether the card is still up. An empty `lines` therefore proves two things: the link did not
// open, and no touch or key leaked through to the app.
TEST(OutsideLinkGate, OnlyATwoSecondHoldOpensTheLink) {
    const std::string kLink = "https://example.org/apps/1";
    const struct {
        const char* name;
        std::function<void(Gated&)> steps;
        Lines lines;        // what the app logged and the browser opened
        bool stillShowing;  // the card after the steps
    } rows[] = {
        {"held for two seconds",
         [](Gated& g) {
             g.at(PointerPhase::Down, g.gate().holdBox());
             g.waitMs(1999);
             EXPECT_GT(g.gate().progress(), 0.99);
             EXPECT_TRUE(g.gate().showing());
             // This millisecond completes the 2,000, so the link opens while the button is still
             // down. The release after it must add nothing: a "click" in the lines would mean it
             // had reached the app.
             g.waitMs(1);
             g.at(PointerPhase::Up, g.gate().holdBox());
         },
         {"open https://example.org/apps/1"}, false},
        {"released too soon",
         [](Gated& g) {
             g.at(PointerPhase::Down, g.gate().holdBox());
             g.waitMs(1900);
             g.at(PointerPhase::Up, g.gate().holdBox());
             // Were the hold still counting after the release, 1900 + 500 ms would pass two
             // seconds and open the link.
             g.waitMs(500);
             EXPECT_EQ(g.gate().progress(), 0);
         },
         {}, true},
        {"a slip off the button starts the hold again",
         [](Gated& g) {
             g.at(PointerPhase::Down, g.gate().holdBox());
             g.waitMs(1000);
             // The point (1, 1) lies off the hold button. The 1000 ms before the slip and the 1500
             // ms after it would make 2.5 s if they were added up; counted afresh, the second
             // stretch falls short.
             g.host->pointer(PointerPhase::Move, 1, 1);
             g.at(PointerPhase::Move, g.gate().holdBox());
             g.waitMs(1500);
         },
         {}, true},
        {"a cancel (a touch the system cancels, the page hidden, a second finger) ends the hold",
         [](Gated& g) {
             g.at(PointerPhase::Down, g.gate().holdBox());
             g.waitMs(100);
             g.host->pointer(PointerPhase::Cancel, 0, 0);
             EXPECT_EQ(g.gate().progress(), 0);
             g.waitMs(2500);
         },
         {}, true},
        {"a release stamped 0.1 s after its press and handled 2.6 s after it does not open",
         [](Gated& g) {
             const std::int64_t press = g.clock.nowUs();
             g.at(PointerPhase::Down, g.gate().holdBox(), press);
             g.busyMs(2600);
             // By the clock 2.6 s have gone by, by the stamps only 0.1 s, and the stamps decide.
             // Without a stamp of its own this release would count as a long hold.
             g.at(PointerPhase::Up, g.gate().holdBox(), press + 100'000);
             g.waitMs(500);
         },
         {}, true},
        {"a frame 2.6 s after the press, before the release queued at 0.1 s is handled, does not open",
         [](Gated& g) {
             const std::int64_t press = g.clock.nowUs();
             g.at(PointerPhase::Down, g.gate().holdBox(), press);
             // One frame runs while the button is held, so the gap that follows begins in the
             // middle of a watched hold. 50 + 2550 ms puts the next frame 2.6 s after the press.
             g.waitMs(50);
             g.busyMs(2550);
             g.host->advanceTo(g.clock.nowUs());
             EXPECT_EQ(g.gate().progress(), 0) << "the time the host did not watch is not held";
             g.at(PointerPhase::Up, g.gate().holdBox(), press + 100'000);
             g.waitMs(2500);
         },
         {}, true},
        {"the press's stamp starts the hold: a press handled 1 s late and held 1 s more opens",
         [](Gated& g) {
             const std::int64_t press = g.clock.nowUs();
             g.busyMs(1000);
             g.at(PointerPhase::Down, g.gate().holdBox(), press);
             // The frames reach only 1990 ms after the press's stamp (1000 late + 990 watched), so
             // none of them completes the hold. The release, stamped at exactly 2,000,000 us,
             // does.
             g.waitMs(990);
             g.at(PointerPhase::Up, g.gate().holdBox(), press + 2'000'000);
         },
         {"open https://example.org/apps/1"}, false},
        {"the cancel button closes the card",
         [](Gated& g) {
             g.at(PointerPhase::Down, g.gate().cancelBox());
             g.at(PointerPhase::Move, g.gate().cancelBox());
             g.at(PointerPhase::Up, g.gate().cancelBox());
             g.waitMs(3000);
         },
         {}, false},
        {"the back key closes the card and nothing else",
         [](Gated& g) {
             g.host->keyDown(appKeyNamed("Escape"));
             EXPECT_FALSE(g.host->runtime().hasQuit());
         },
         {}, false},
        {"taps and keys elsewhere reach neither the card's buttons nor the app",
         [](Gated& g) {
             // The app's button covers the whole stage, so this tap would log "click" if the card
             // let it through.
             g.host->pointer(PointerPhase::Down, 5, 5);
             g.host->pointer(PointerPhase::Up, 5, 5);
             g.host->keyDown(appKeyNamed("Enter"));
             g.waitMs(3000);
         },
         {}, true},
        {"a press begun on the cancel button and released on the hold button does nothing",
         [](Gated& g) {
             // A button of the card acts only when press and release both fall on it; here the
             // card neither closes nor starts a hold.
             g.at(PointerPhase::Down, g.gate().cancelBox());
             g.at(PointerPhase::Up, g.gate().holdBox());
             g.waitMs(3000);
         },
         {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new host for every row, so no line, clock time or half-done hold carries over.
        Gated g;
        // True means the link was accepted, not that it has opened: the card is still to be
        // answered.
        EXPECT_TRUE(g.host->runtime().openInBrowser(kLink));
        ASSERT_TRUE(g.gate().showing());
        row.steps(g);
        EXPECT_EQ(g.lines, row.lines);
        EXPECT_EQ(g.gate().showing(), row.stillShowing);
        // The tap comes after the row's lines are compared, because it adds a "click" of its own.
        // It lands in the middle of the app's button, which hears it only once the card is gone.
        if (!row.stillShowing) {
            g.host->pointer(PointerPhase::Down, 640, 400);
            g.host->pointer(PointerPhase::Up, 640, 400);
            EXPECT_EQ(g.lines.back(), "click") << "the app has the pointer again";
        }
    }
}

// The card shows the host the browser will reach, not the link as written.
TEST(OutsideLinkGate, TheCardShowsTheHostTheBrowserReaches) {
    Gated g;
    // `%65` is an escaped "e", so the host decodes and lowers to "evil.example"; the path and
    // query are no part of it.
    ASSERT_TRUE(g.host->runtime().openInBrowser("https://%65vil.EXAMPLE/apps?x=1"));
    EXPECT_EQ(g.gate().shownHost(), "evil.example");
    bool shown = false;
    for (const OverlayPart& part : g.gate().overlay().parts) {
        EXPECT_EQ(part.text.find('%'), std::string::npos) << part.text;
        // The host must be the whole text of a part, not a piece of a longer one that might also
        // carry the link as written.
        shown = shown || part.text == "evil.example";
    }
    EXPECT_TRUE(shown);
}

TEST(OutsideLinkGate, RefusedLinksNeverShowTheCardAndALaterLinkTakesThePlace) {
    Gated g;
    EXPECT_FALSE(g.host->runtime().openInBrowser("javascript:alert(1)"));
    EXPECT_FALSE(g.gate().showing());
    EXPECT_TRUE(g.host->runtime().openInBrowser("https://example.org/a"));
    // The second link replaces the first instead of queueing behind it: after the hold only `/b`
    // opens.
    EXPECT_TRUE(g.host->runtime().openInBrowser("https://example.org/b"));
    EXPECT_EQ(g.gate().waitingUrl(), "https://example.org/b");
    g.at(PointerPhase::Down, g.gate().holdBox());
    EXPECT_EQ(g.host->nextDueUs(), g.clock.nowUs() + 50'000) << "the hold's progress is drawn as it grows";
    // No release follows; the frame that completes the two seconds opens the link by itself.
    g.waitMs(2000);
    EXPECT_EQ(g.lines, Lines{"open https://example.org/b"});
}

// The card as the window draws it: the shade over the stage, the hold button filling from
// the right as it is held, and its labels.
TEST(OutsideLinkGate, TheWindowDrawsTheCardOverTheStage) {
    Gated g;
    g.host->runtime().openInBrowser("https://example.org/apps/1");
    Renderer renderer(*g.pack);
    renderer.setOutputSize(1280, 800);
    // Whether the pixel at a share of a box's width, near its top, is `rgb` (give or take
    // the rounding of 0..1 colours).
    auto shows = [&](const StageBox& box, double fx, std::uint32_t rgb) {
        const int x = int(box.x + box.width * fx), y = int(box.y + box.height * 0.1);
        EXPECT_TRUE(x >= 0 && x < 1280 && y >= 0 && y < 800) << x << "," << y;
        // The row's offset is added before the cast, so `x` then counts whole 32-bit pixels.
        const std::uint32_t got = reinterpret_cast<const std::uint32_t*>(renderer.pixels() + y * renderer.stride())[x];
        // Compares the three colour bytes and leaves out the top one.
        for (int shift : {0, 8, 16})
            if (std::abs(int((got >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 2) return false;
        return true;
    };
    const StageBox hold = g.gate().holdBox();
    renderer.draw(g.host->frame());
    EXPECT_TRUE(shows({0, 0, 1280, 800}, 0.01, 0x1A1C24u)) << "the shade hides the stage";
    EXPECT_TRUE(shows(hold, 0.9, 0x2973BFu));
    g.at(PointerPhase::Down, hold);
    g.waitMs(1000);
    renderer.draw(g.host->frame());
    // After 1000 of 2000 ms the fill covers the shares from 0.5 to 1.0 of the width, so 0.9 has
    // changed colour and 0.1 has not.
    EXPECT_TRUE(shows(hold, 0.9, 0x1A9E59u)) << "held half way: the right half is filled";
    EXPECT_TRUE(shows(hold, 0.1, 0x2973BFu));
    // Set the variable to a path to keep the drawn card as a picture to look at; without it
    // nothing is written.
    if (const char* keep = std::getenv("HURUF_KEEP_GATE_PNG")) renderer.writePng(keep);
}

}  // namespace
}  // namespace huruf::test
