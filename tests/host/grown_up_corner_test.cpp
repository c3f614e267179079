// The grown-ups' corner: its way in stands on the main menu alone, a tap there meets the
// grown-up hold's card and only a two-second hold opens the page; the app hears nothing of
// it. The page shows what the record knows: the map, the mix-ups, the minutes, the children.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/host/corner_page.h"
#include "platform/learning/course_unit.h"
#include "test_host.h"

namespace huruf::test {
namespace {

using Showing = GrownUpCorner::Showing;

// A button `b` over the whole 1280 x 800 stage on both frames: the intro's, then the menu's;
// over it the exit panel, empty and hidden until a row shows it.
const std::string kPack = packDocument(nlohmann::ordered_json::parse(R"({
    "RootClip": {"frames": 2, "scenes": [{"name": "Intro", "frames": 1}, {"name": "Scene 1", "frames": 1}],
                 "layers": [[{"symbol": "Btn", "name": "b", "frames": [1, 2]}],
                            [{"symbol": "Panel", "name": "ExitClipe", "frames": [1, 2]}]]},
    "Panel": {"kind": "clip", "frames": 1, "layers": []},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 1280, "height": 800, "fill": "#FF0000"}]}})"));

// The constructor puts the stage on Scene 1 with ExitClipe hidden, since the pack places that
// panel on both frames and a visible one gives the corner back to the app. With entry false the
// host is built without the way in.
struct Corner : TestHost {
    explicit Corner(bool entry = true) : TestHost(kPack, true, entry) {
        host->runtime().root().showFrame(1, "Scene 1");
        host->runtime().root().at("ExitClipe").setVisible(false);
    }
    GrownUpCorner& corner() { return host->corner(); }
    void tapIn(const StageBox& box) { tap(box.x + box.width / 2, box.y + box.height / 2); }
    // The press stays at the box's centre while time runs in steps of 50 ms; min cuts the last
    // step so that the release comes exactly at the end. For 2100 ms that is 42 steps. The loop
    // reads the clock afresh each turn, so it relies on advanceTo moving it.
    void holdOn(const StageBox& box, int ms) {
        host->pointer(PointerPhase::Down, box.x + box.width / 2, box.y + box.height / 2);
        const std::int64_t end = clock.nowUs() + ms * 1000;
        while (clock.nowUs() < end) host->advanceTo(std::min(clock.nowUs() + 50'000, end));
        host->pointer(PointerPhase::Up, box.x + box.width / 2, box.y + box.height / 2);
    }
    // A second card is built just to ask where its buttons lie; the presses go to the host's own
    // card. The boxes agree only while 1280 x 800 stays the stage size.
    GrownUpHold hold() { return GrownUpHold(clock, 1280, 800); }  // the card's boxes
    // Needs the menu showing and no card yet: the tap brings up the card, and the hold then lasts
    // 0.1 s longer than the two seconds asked for.
    void toPage() {
        tapIn(corner().entryBox());
        holdOn(hold().holdBox(), 2100);
    }
};

bool drawsText(const Overlay& overlay, const std::string& text) {
    for (const OverlayPart& part : overlay.parts)
        if (part.text == text) return true;
    return false;
}

TEST(GrownUpCorner, OnlyAHoldFromTheMenuOpensItAndTheAppHearsNothing) {
    const struct {
        const char* what;
        std::function<void(Corner&)> steps;
        Showing showing;
        bool appHeard;  // the app's button took a click
    } rows[] = {
        {"a tap on the way in shows the card", [](Corner& c) { c.tapIn(c.corner().entryBox()); }, Showing::Check, false},
        {"a tap on the hold button opens nothing",
         [](Corner& c) {
             c.tapIn(c.corner().entryBox());
             c.tapIn(c.hold().holdBox());
         },
         Showing::Check, false},
        {"a one-second hold opens nothing",
         [](Corner& c) {
             c.tapIn(c.corner().entryBox());
             c.holdOn(c.hold().holdBox(), 1000);
         },
         Showing::Check, false},
        {"after the app stood paused under the turn card, a press held 0.1 s opens nothing",
         [](Corner& c) {
             c.host->screenSized(390, 844);
             // The clock jumps five seconds while the app stands paused, without the host being
             // advanced. The hold must count from the press: if those 5 s were added to the 0.1 s,
             // 5.1 s would pass the two-second mark and open the page.
             c.clock.moveTo(c.clock.nowUs() + 5'000'000);
             c.host->screenSized(844, 390);
             c.tapIn(c.corner().entryBox());
             const StageBox hold = c.hold().holdBox();
             c.host->pointer(PointerPhase::Down, hold.x + hold.width / 2, hold.y + hold.height / 2);
             c.host->advanceTo(c.clock.nowUs() + 100'000);
         },
         Showing::Check, false},
        {"cancel leaves the menu as it was",
         [](Corner& c) {
             c.tapIn(c.corner().entryBox());
             c.tapIn(c.hold().cancelBox());
         },
         Showing::Nothing, false},
        {"a two-second hold opens the page, which takes every tap", [](Corner& c) {
             c.toPage();
             // The button b lies under this point too, so a tap let through by the page would log
             // a click.
             c.tap(640, 400);
         },
         Showing::Page, false},
        {"the close button shuts the page",
         [](Corner& c) {
             c.toPage();
             c.tapIn(c.corner().closeBox());
         },
         Showing::Nothing, false},
        {"the back key shuts the page, unheard by the app",
         [](Corner& c) {
             c.toPage();
             c.host->keyDown(appKeyNamed("Escape"));
         },
         Showing::Nothing, false},
        {"off the menu the corner of the stage is the app's",
         [](Corner& c) {
             c.host->runtime().root().showFrame(1, "Intro");
             c.tapIn(c.corner().entryBox());
         },
         Showing::Nothing, true},
        {"over the exit panel the corner of the stage is the app's",
         [](Corner& c) {
             c.host->runtime().root().at("ExitClipe").setVisible(true);
             c.tapIn(c.corner().entryBox());
         },
         Showing::Nothing, true},
        {"a host without the way in (the driver) leaves it to the app",
         [](Corner&) {}, Showing::Nothing, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The host without the way in is chosen by the word "without" in the row's text, so a new
        // row using that word gets such a host and the extra tap below.
        const bool noEntry = std::string(row.what).find("without") != std::string::npos;
        Corner c(!noEntry);
        if (noEntry) c.tapIn(c.corner().entryBox());
        row.steps(c);
        EXPECT_EQ(c.corner().showing(), row.showing);
        bool heard = false;
        for (const std::string& line : c.take()) heard = heard || line == "click";
        EXPECT_EQ(heard, row.appHeard);
    }
}

TEST(GrownUpCorner, TheWayInIsDrawnOnTheMenuAloneAndThePageOverTheStage) {
    Corner c;
    EXPECT_TRUE(drawsText(c.host->frame().overlay, "للكبار"));
    c.host->runtime().root().showFrame(1, "Intro");
    EXPECT_FALSE(drawsText(c.host->frame().overlay, "للكبار"));
    c.host->runtime().root().showFrame(1, "Scene 1");
    c.toPage();
    const FrameView view = c.host->frame();
    EXPECT_TRUE(drawsText(view.overlay, "ركن الكبار"));
    EXPECT_TRUE(drawsText(view.overlay, "The grown-ups' corner"));
    EXPECT_TRUE(drawsText(view.overlay, "ي"));  // the map's last row
    EXPECT_EQ(view.buttons.over, nullptr) << "the page hides the stage from the pointer";
}

TEST(GrownUpCorner, ThePageSaysWhatTheRecordKnows) {
    int today = 20;
    // The record asks for the day through this lambda, which holds today by reference: setting the
    // variable later moves the record to another day.
    learning::LearnerRecord record([&today] { return today; });
    const auto letter = [](const char* text) { return *learning::letterOf(text); };
    // Rightness is worked out from the two letters, compared as strings so that their text counts
    // and not their addresses. The time given feeds the minutes checked at the end.
    const auto answer = [&](const char* asked, const char* chosen, std::int64_t ms) {
        learning::AnswerReport report;
        report.activity = "practiceRound";
        report.unit = learning::Unit{letter(asked), learning::Aspect::NameAndSound};
        report.asked = learning::unitKey(*report.unit);
        report.chosen = chosen;
        report.right = std::string(asked) == chosen;
        report.chosenLetter = letter(chosen);
        report.responseMs = ms;
        record.answered(report);
    };
    // ب known over three days; ت mixed up with ث twice and with ب once; ح with خ once.
    for (int day = 10; day < 13; ++day) {
        today = day;
        answer("ب", "ب", 30'000);
    }
    today = 20;
    // The pair is counted whichever letter was asked: ت taken for ث and ث for ت make 2. The four
    // answers of 4 s give today's 16 seconds.
    answer("ت", "ث", 4'000);
    answer("ث", "ت", 4'000);
    answer("ت", "ب", 4'000);
    answer("ح", "خ", 4'000);
    const CornerFacts facts = cornerFacts(record);
    ASSERT_EQ(facts.map.size(), 28u);
    // Rows are numbered from 0, so ب is 1 and ج is 4. Every answer was about name and sound, and
    // only the first mark changes: k after right answers on three days, l after wrong ones alone,
    // a dash where nothing was asked.
    EXPECT_EQ(facts.map[1], "ب k-----");
    EXPECT_EQ(facts.map[2], "ت l-----");
    EXPECT_EQ(facts.map[4], "ج ------");
    ASSERT_EQ(facts.confusions.size(), 3u);
    EXPECT_EQ(facts.confusions[0].first + facts.confusions[0].second, "تث");
    EXPECT_EQ(facts.confusions[0].times, 2);
    // Two weeks, today last: days 7..20; the three days of ب at 10, 11, 12, and today.
    ASSERT_EQ(facts.minutes.size(), 14u);
    // The place in the list is the day less 7, so day 10 is at 3; its 30 seconds are rounded up to
    // a whole minute.
    EXPECT_EQ(facts.minutes[3], 1);   // day 10: half a minute begun
    EXPECT_EQ(facts.minutes[12], 0);  // day 19
    EXPECT_EQ(facts.minutes[13], 1);  // today: 16 seconds
    EXPECT_EQ(facts.children, 1);
    EXPECT_EQ(facts.current, 0);
}

}  // namespace
}  // namespace huruf::test
