// Where each go-to that addresses the root lands, and what the root's frames do there.

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/clip.h"
#include "shell_session.h"

namespace huruf::test {
namespace {

// One go-to, run from the menu. scene and frameInScene say where the root ends, which can be
// another scene than the one addressed. ticksAfter is how many frames run before the check, 0
// where the landing must hold at once.
struct GoToRow {
    std::string name;
    std::function<void(Clip&)> goTo;
    int ticksAfter;
    int global;
    std::string scene;
    int frameInScene;
    bool playing;
    std::string banner;  // after, starting from a shown banner
};

std::vector<GoToRow> goToRows() {
    // A number past the end of Scene 1 runs on through the root: playFrom(101, Scene 1) is 64 +
    // 100 = 164, the second frame of Scene 36. Such a jump skips that lesson's first frame and
    // leaves the banner shown, unlike the entries by the first frame further down.
    std::vector<GoToRow> rows{
        {"showFrame(1, Scene 1)", [](Clip& r) { r.showFrame(1, "Scene 1"); }, 0, 64, "Scene 1", 1, false, "shown"},
        {"playFrom(1, Scene 1)", [](Clip& r) { r.playFrom(1, "Scene 1"); }, 1, 64, "Scene 1", 1, false, "shown"},
        {"showFrame(24)", [](Clip& r) { r.showFrame(24); }, 1, 87, "Scene 1", 24, false, "shown"},
        {"showFrame(27)", [](Clip& r) { r.showFrame(27); }, 1, 88, "Scene 1", 25, false, "shown"},
        {"showFrame(28)", [](Clip& r) { r.showFrame(28); }, 1, 89, "Scene 1", 26, false, "shown"},
        {"playFrom(1, Scene 2)", [](Clip& r) { r.playFrom(1, "Scene 2"); }, 1, 93, "Scene 2", 2, false, "shown"},
        {"playFrom(101, Scene 1)", [](Clip& r) { r.playFrom(101, "Scene 1"); }, 1, 164, "Scene 36", 2, false, "shown"},
        {"playFrom(103, Scene 1)", [](Clip& r) { r.playFrom(103, "Scene 1"); }, 1, 166, "Scene 37", 2, false, "shown"},
        {"playFrom(105, Scene 1)", [](Clip& r) { r.playFrom(105, "Scene 1"); }, 1, 168, "Scene 38", 2, false, "shown"},
        {"playFrom(107, Scene 1)", [](Clip& r) { r.playFrom(107, "Scene 1"); }, 1, 170, "Scene 39", 2, false, "shown"},
    };
    // Frame 3 opens with an ad break, which hides the banner itself.
    for (int n : {1, 2, 4, 5, 6, 8, 9, 10, 15, 22, 23})
        rows.push_back({"showFrame(" + std::to_string(n) + ")", [n](Clip& r) { r.showFrame(n); }, 1, 63 + n, "Scene 1",
                        n, false, "shown"});
    // Scene 2 starts at 92, so its frame n is 91 + n. playFrom(5) still stands on 96 after its
    // tick, while playFrom(1) above moves on from 92 to 93.
    for (int n = 2; n <= 5; ++n) {
        rows.push_back({"playFrom(" + std::to_string(n) + ", Scene 2)", [n](Clip& r) { r.playFrom(n, "Scene 2"); }, 1,
                        91 + n, "Scene 2", n, false, "shown"});
        rows.push_back({"showFrame(" + std::to_string(n) + ", Scene 2)", [n](Clip& r) { r.showFrame(n, "Scene 2"); },
                        0, 91 + n, "Scene 2", n, false, "shown"});
    }
    // Lessons take two frames each from 97 on, so the second frame of scene k is 98 + 2 * (k - 3):
    // 98 for Scene 3 and 196, the root's last, for Scene 52. Three ticks are more than the way
    // there needs, so the row also shows that the root stays.
    for (int k = 3; k <= 52; ++k) {
        const std::string scene = "Scene " + std::to_string(k);
        rows.push_back({"playFrom(1, " + scene + ")", [scene](Clip& r) { r.playFrom(1, scene); }, 3,
                        98 + 2 * (k - 3), scene, 2, false, "hidden"});
    }
    return rows;
}

TEST(RootTimeline, EachGoToLandsWhereTheTableSays) {
    for (const GoToRow& row : goToRows()) {
        SCOPED_TRACE(row.name);
        ShellSession shell;
        shell.toMenu();
        shell.run("click a004\ntick\nkey back");  // the menu, with the banner shown
        ASSERT_EQ(shell.state()["banner"], "shown");
        // Called on the clip itself, with no button or key handler in between, so a banner that
        // changes is the work of the root's frames.
        row.goTo(shell.root());
        shell.run("tick " + std::to_string(row.ticksAfter));
        const auto state = shell.state();
        EXPECT_EQ(state["global"], row.global);
        EXPECT_EQ(state["scene"], row.scene);
        EXPECT_EQ(state["frame"], row.frameInScene);
        EXPECT_EQ(state["playing"], row.playing);
        EXPECT_EQ(state["banner"], row.banner);
    }
}

TEST(RootTimeline, LessonSecondFrameStartsTheNarrationFromItsFrame2) {
    for (const std::string how : {"playFrom(1, Scene 3)", "playFrom(101, Scene 1)"}) {
        SCOPED_TRACE(how);
        ShellSession shell;
        shell.toMenu();
        shell.takeLines();
        // One tick carries the root from 97 to 98. The other case lands on 164 and gets no tick,
        // so there m01 is on frame 2 because the landing sent it there, not because it played on
        // from 1.
        if (how == "playFrom(1, Scene 3)") {
            shell.root().playFrom(1, "Scene 3");
            shell.run("tick");
        } else {
            shell.root().playFrom(101, "Scene 1");
        }
        shell.run("get m01");
        const auto lines = shell.takeLines();
        ASSERT_FALSE(lines.empty());
        const auto m01 = nlohmann::json::parse(lines.back().substr(7));
        EXPECT_EQ(m01["frame"], 2);
        EXPECT_EQ(m01["playing"], true);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "sound start narration"), lines.end());
    }
}

TEST(RootTimeline, BackKeyAfterAJumpPastASceneEndTakesTheNonMenuPath) {
    ShellSession shell;
    shell.toMenu();
    // The root is addressed through Scene 1 but stands in Scene 36, and the key must judge by
    // where it stands: no menu log line, and home with the banner shown.
    shell.root().playFrom(101, "Scene 1");
    shell.takeLines();
    shell.run("key back");
    const auto lines = shell.takeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "log currentFrame == 1"), 0);
    EXPECT_EQ(shell.state()["global"], 64);
    EXPECT_EQ(shell.state()["banner"], "shown");
}

TEST(RootTimeline, IntroPlaysOnceAndStopsOnTheMenu) {
    ShellSession shell;
    EXPECT_EQ(shell.state()["global"], 1);
    EXPECT_EQ(shell.state()["playing"], true);
    shell.run("tick 2\nget aaaa");
    const auto lines = shell.takeLines("object ");
    ASSERT_EQ(lines.size(), 1u);
    const auto aaaa = nlohmann::json::parse(lines[0].substr(7));
    EXPECT_EQ(aaaa["playing"], true);
    // 1 + 2 + 61 = 64: the intro advances one root frame per tick. The 100 ticks after it would
    // expose a root that plays on or loops.
    shell.run("tick 61");
    EXPECT_EQ(shell.state()["global"], 64);
    shell.run("tick 100");
    EXPECT_EQ(shell.state()["global"], 64);
    EXPECT_EQ(shell.state()["playing"], false);
}

}  // namespace
}  // namespace huruf::test
