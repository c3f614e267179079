// The menu buttons, the close button, the back and menu keys, and the sub-screen buttons.

#include <gtest/gtest.h>

#include "shell_session.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// To the menu with the banner shown, so that a hide is visible.
void toMenuWithBannerShown(ShellSession& shell) {
    // The visit to the index page and back leaves the banner shown. takeLines then drops
    // everything written on the way, so a test reads only what its own steps cause.
    shell.toMenu();
    shell.run("click a004\ntick\nkey back");
    shell.takeLines();
}

// global counts root frames across all scenes: Scene 1 starts at 64, so its frame n is 63 + n.
// banner is the state expected one tick after the click.
struct MenuRow {
    std::string button;
    int global;
    std::string banner;
};

TEST(MainMenu, EachButtonLandsOnItsFrameAndHidesTheBannerWhereMarked) {
    // a003 and d001 share frame 73 and differ only in the banner, so the hiding belongs to the
    // button and not to the frame. a004 goes to Scene 2, which starts at 92, and the tick has
    // carried the root to its frame 2: 91 + 2 = 93.
    const MenuRow rows[] = {
        {"a000", 64, "shown"},  {"a001", 65, "hidden"}, {"a002", 86, "hidden"}, {"a003", 73, "hidden"},
        {"a004", 93, "shown"},  {"b001", 66, "shown"},  {"b002", 67, "shown"},  {"b003", 68, "shown"},
        {"b004", 69, "shown"},  {"c001", 71, "shown"},  {"c002", 72, "shown"},  {"d001", 73, "shown"},
        {"d002", 74, "shown"},  {"d003", 75, "shown"},  {"d004", 76, "shown"},  {"d005", 77, "shown"},
        {"d006", 78, "shown"},  {"d007", 79, "shown"},  {"d008", 80, "shown"},  {"d009", 81, "shown"},
        {"d010", 82, "shown"},  {"d011", 83, "shown"},  {"d012", 84, "shown"},  {"d013", 85, "shown"},
    };
    for (const MenuRow& row : rows) {
        SCOPED_TRACE(row.button);
        ShellSession shell;
        toMenuWithBannerShown(shell);
        shell.run("click " + row.button);
        // Every handler stops the sounds, moves the root, and stops them again.
        EXPECT_EQ(shell.takeLines("sound "), (Lines{"sound stop-all 0", "sound stop-all 0"}));
        shell.run("tick");
        const auto state = shell.state();
        EXPECT_EQ(state["global"], row.global);
        EXPECT_EQ(state["playing"], false);
        // An ad break that stands on the landing frame may change the banner later.
        if (row.global != 66) {
            EXPECT_EQ(state["banner"], row.banner);
        }
    }
}

TEST(MainMenu, ClickingAButtonManyTimesRunsItsHandlerOnce) {
    ShellSession shell;
    shell.toMenu();
    // Two stop-all lines a click make 10 for five clicks. a000 lands on the menu's own frame 64,
    // so the button is still there for the next click. Nothing is taken beforehand, so the count
    // also shows that the way to the menu writes no sound line.
    for (int i = 0; i < 5; ++i) shell.run("click a000");
    EXPECT_EQ(shell.takeLines("sound ").size(), 10u);
}

TEST(MainMenu, CloseButtonOpensThePanelWithoutStoppingSounds) {
    ShellSession shell;
    toMenuWithBannerShown(shell);
    shell.run("press button_x\nget ExitClipe");
    const Lines lines = shell.takeLines();
    // The one line is the answer to get: the press itself writes no log and no stop-all. substr(7)
    // cuts the leading "object " so that the rest parses as JSON.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0].substr(7))["visible"], true);
    EXPECT_EQ(shell.state()["banner"], "hidden");
}

TEST(MainMenu, CloseButtonLeavesASoundPlayingThatTheBackKeyStops) {
    ShellSession shell;
    shell.toMenu();
    shell.root().playFrom(1, "Scene 7");
    shell.run("tick 3");
    shell.root().playFrom(1, "Scene 1");  // home without stopping the narration
    shell.run("tick");
    ASSERT_EQ(shell.state()["global"], 64);
    ASSERT_EQ(shell.state()["sounds"], nlohmann::json::array({"narration"}));
    // Drops the line of the narration's start, so that the empty list below speaks for the press
    // alone.
    shell.takeLines();
    shell.run("press button_x");
    EXPECT_EQ(shell.takeLines("sound "), Lines{});
    EXPECT_EQ(shell.state()["sounds"], nlohmann::json::array({"narration"}));
    shell.run("key back");
    // The number is how many sounds the call stopped: the first ends the narration, the second
    // finds none left.
    EXPECT_EQ(shell.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0"}));
    EXPECT_EQ(shell.state()["sounds"], nlohmann::json::array());
}

struct KeyRow {
    std::string where;
    std::string reach;  // script from the menu to the place
    std::string key;
    Lines logs;
    int stopAlls;
    int global;
    bool panelShown;
    std::string banner;
};

TEST(BackKey, EachKeyInEachPlace) {
    const Lines home{"log aaaaaaaaaaaa1"};
    const Lines onMenu{"log aaaaaaaaaaaa1", "log currentFrame == 1"};
    // On the menu, back and menu both show the panel and hide the banner; back with the panel
    // already shown does the same again and does not close it. On the other screens they go home
    // to 64 and show the banner. The other keys tried write just the first log line and leave the
    // root where it was.
    const KeyRow rows[] = {
        {"menu, panel hidden", "", "back", onMenu, 2, 64, true, "hidden"},
        {"menu, panel shown", "press button_x", "back", onMenu, 2, 64, true, "hidden"},
        {"menu, menu key", "", "menu", onMenu, 2, 64, true, "hidden"},
        {"menu, other key", "", "a", home, 0, 64, false, "shown"},
        {"sub-screen", "click d002", "back", home, 2, 64, false, "shown"},
        {"sub-screen 26", "click a001\nclick rfb28/a", "back", home, 2, 64, false, "shown"},
        {"sub-screen, menu key", "click d002", "menu", home, 2, 64, false, "shown"},
        {"sub-screen, other key", "click d002", "enter", home, 0, 74, false, "shown"},
        {"index page", "click a004\ntick", "back", home, 2, 64, false, "shown"},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.where + " / " + row.key);
        ShellSession shell;
        toMenuWithBannerShown(shell);
        shell.run(row.reach);
        shell.takeLines();
        shell.run("key " + row.key);
        const Lines lines = shell.takeLines();
        Lines logs;
        int stopAlls = 0;
        for (const auto& line : lines) {
            if (line.rfind("log ", 0) == 0) logs.push_back(line);
            if (line.rfind("sound stop-all", 0) == 0) ++stopAlls;
            EXPECT_NE(line.rfind("quit", 0), 0u) << line;
        }
        EXPECT_EQ(logs, row.logs);
        EXPECT_EQ(stopAlls, row.stopAlls);
        EXPECT_EQ(shell.state()["global"], row.global);
        // ExitClipe stands only on root frame 64, so it can be read only when the key ends there.
        if (row.global == 64) {
            EXPECT_EQ(shell.get("ExitClipe")["visible"], row.panelShown);
        }
        // For a and enter the banner column of the row is not compared.
        if (row.key != "a" && row.key != "enter") {
            EXPECT_EQ(shell.state()["banner"], row.banner);
        }
    }
}

TEST(BackKey, InALessonStopsTheNarrationAndShowsTheBanner) {
    ShellSession shell;
    shell.toMenu();
    shell.root().playFrom(1, "Scene 7");
    // playFrom enters on root frame 105, the scene's first, and the ticks reach its second, where
    // the narration starts. Sound and hidden banner are asserted first, so that what follows is a
    // change made by the key.
    shell.run("tick 3");
    ASSERT_EQ(shell.state()["sounds"], nlohmann::json::array({"narration"}));
    ASSERT_EQ(shell.state()["banner"], "hidden");
    shell.takeLines();
    shell.run("key back");
    EXPECT_EQ(shell.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0"}));
    const auto state = shell.state();
    EXPECT_EQ(state["global"], 64);
    EXPECT_EQ(state["sounds"], nlohmann::json::array());
    EXPECT_EQ(state["banner"], "shown");
}

TEST(BackKey, BeforeTheMenuTheDefaultActionQuits) {
    ShellSession shell;
    shell.takeLines();
    // Ten ticks stay inside the 63-frame intro. The menu key writes nothing there, back quits, and
    // state after the quit adds no line, which is why the list ends with the quit.
    shell.run("tick 10\nkey menu\nkey back\nstate");
    EXPECT_EQ(shell.takeLines(), (Lines{"ad interstitial loaded", "quit back-key"}));
    EXPECT_TRUE(shell.session().quit());
}

TEST(SubScreenButtons, RootFrameButtonsAndSymbol118) {
    struct Row {
        std::string button;
        int global;
    };
    // These buttons stand on root frame 65, so each row goes there through a001. rfb27 and rfb28
    // land on 88 and 89, the scene's frames 25 and 26, not on 63 + 27 = 90. Each stops the sounds
    // once, where a menu button does it twice.
    for (const Row& row : {Row{"rfb24/a", 87}, Row{"rfb7/a", 70}, Row{"rfb27/a", 88}, Row{"rfb28/a", 89}}) {
        SCOPED_TRACE(row.button);
        ShellSession shell;
        toMenuWithBannerShown(shell);
        shell.run("click b001\nkey back\nclick a001");  // through an ad break, to sub-screen 2
        shell.takeLines();
        shell.run("click " + row.button);
        EXPECT_EQ(shell.takeLines("sound "), (Lines{"sound stop-all 0"}));
        shell.run("tick 2");
        EXPECT_EQ(shell.state()["global"], row.global);
    }

    ShellSession shell;
    toMenuWithBannerShown(shell);
    shell.run("click d001\nclick reveal/a\ntick\nget reveal");
    const Lines object = shell.takeLines("object ");
    ASSERT_EQ(object.size(), 1u);
    // reveal ends on 23, its last frame, while the root stays on 73. d001 leaves the banner shown,
    // so it is the click inside reveal that hides it.
    EXPECT_EQ(nlohmann::json::parse(object[0].substr(7))["frame"], 23);
    EXPECT_EQ(shell.state()["global"], 73);
    EXPECT_EQ(shell.state()["banner"], "hidden");
}

TEST(MainMenu, AFrameWithoutThePanelOrButtonsRunsTheOtherSteps) {
    ShellSession shell(ShellPackOptions{.withExitPanel = false, .withMenuButtons = false});
    shell.toMenu();
    shell.takeLines();
    shell.run("key back\npress button_x");
    const Lines lines = shell.takeLines();
    // The lines are those of the back key on a full menu, and the press adds none. A step that
    // addresses the missing panel is passed over without stopping the steps after it.
    EXPECT_EQ(lines, (Lines{"log aaaaaaaaaaaa1", "log currentFrame == 1", "sound stop-all 0", "sound stop-all 0"}));
    EXPECT_EQ(shell.state()["banner"], "hidden");
    EXPECT_EQ(shell.state()["global"], 64);
}

}  // namespace
}  // namespace huruf::test
