// Scene jump buttons: a click silences every sound, then moves the root to its target.

#include <gtest/gtest.h>

#include "lesson_pack.h"
#include "lesson_session.h"
#include "lesson_steps.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// Every lesson scene with a narration and x1; a03 on "Scene 3".
std::string allLessonsPack() {
    LessonPackOptions options;
    // Fifty scenes, 3 to 52. Both branches spell out the vector type because a conditional
    // expression cannot pick between two bare braced lists.
    for (int k = 3; k <= 52; ++k) options.lessons.push_back(lessonScene(k, k == 3 ? std::vector<std::string>{"Symbol3copy22_2672"} : std::vector<std::string>{}));
    return lessonPackJson(options);
}

// `global` counts frames along the whole root and `frame` counts inside the scene, so a row's
// scene begins at global - frame + 1: Scene 2 at 93 - 2 + 1 = 92, Scene 3 at 98 - 2 + 1 = 97.
struct JumpCase {
    const char* symbol;
    int global;  // where the root ends
    const char* scene;
    int frame;   // within the scene
    bool playing;
    const char* banner;
};

// The line a session prints when the root reaches a frame: arrived(98) is "log arrived 98".
std::string arrived(int global) { return "log arrived " + std::to_string(global); }

// Each button clicked while a lesson narrates: stopAllSounds comes before the root arrives
// anywhere; the root ends stopped on the target with the banner as that target leaves it.
TEST(SceneJump, EveryButtonLandsOnItsTarget) {
    // The lesson rows follow one rule: Scene k ends on global 92 + 2k, frame 2 of the scene, so
    // Scene 3 gives 98 and Scene 52 gives 196. The four Scene 2 targets, 93 to 96, are each
    // reached by two buttons.
    const JumpCase cases[] = {
        {"Symbol17copy43_2484", 64, "Scene 1", 1, false, "hidden"},
        {"Symbol17copy38_2547", 93, "Scene 2", 2, false, "shown"},
        {"Symbol17copy63_2662", 93, "Scene 2", 2, false, "shown"},
        {"Symbol17copy39_2613", 94, "Scene 2", 3, false, "shown"},
        {"Symbol17copy47_3284", 94, "Scene 2", 3, false, "shown"},
        {"Symbol17copy41_2549", 95, "Scene 2", 4, false, "shown"},
        {"Symbol17copy46_3899", 95, "Scene 2", 4, false, "shown"},
        {"Symbol17copy40_2615", 96, "Scene 2", 5, false, "shown"},
        {"Symbol17copy45_4487", 96, "Scene 2", 5, false, "shown"},
        {"Symbol17copy35_2435", 98, "Scene 3", 2, false, "hidden"},
        {"Symbol17copy36_2437", 100, "Scene 4", 2, false, "hidden"},
        {"Symbol17copy9_2439", 102, "Scene 5", 2, false, "hidden"},
        {"Symbol17copy10_2441", 104, "Scene 6", 2, false, "hidden"},
        {"Symbol17copy11_2443", 106, "Scene 7", 2, false, "hidden"},
        {"Symbol17copy12_2445", 108, "Scene 8", 2, false, "hidden"},
        {"Symbol17copy13_2447", 110, "Scene 9", 2, false, "hidden"},
        {"Symbol17copy14_2449", 112, "Scene 10", 2, false, "hidden"},
        {"Symbol17copy15_2451", 114, "Scene 11", 2, false, "hidden"},
        {"Symbol17copy16_2453", 116, "Scene 12", 2, false, "hidden"},
        {"Symbol17copy17_2455", 118, "Scene 13", 2, false, "hidden"},
        {"Symbol17copy18_2457", 120, "Scene 14", 2, false, "hidden"},
        {"Symbol17copy19_2459", 122, "Scene 15", 2, false, "hidden"},
        {"Symbol17copy20_2461", 124, "Scene 16", 2, false, "hidden"},
        {"Symbol17copy37_2501", 126, "Scene 17", 2, false, "hidden"},
        {"Symbol17copy34_2529", 128, "Scene 18", 2, false, "hidden"},
        {"Symbol17copy21_2503", 130, "Scene 19", 2, false, "hidden"},
        {"Symbol17copy22_2505", 132, "Scene 20", 2, false, "hidden"},
        {"Symbol17copy23_2507", 134, "Scene 21", 2, false, "hidden"},
        {"Symbol17copy24_2509", 136, "Scene 22", 2, false, "hidden"},
        {"Symbol17copy25_2511", 138, "Scene 23", 2, false, "hidden"},
        {"Symbol17copy26_2513", 140, "Scene 24", 2, false, "hidden"},
        {"Symbol17copy27_2515", 142, "Scene 25", 2, false, "hidden"},
        {"Symbol17copy28_2517", 144, "Scene 26", 2, false, "hidden"},
        {"Symbol17copy29_2519", 146, "Scene 27", 2, false, "hidden"},
        {"Symbol17copy30_2521", 148, "Scene 28", 2, false, "hidden"},
        {"Symbol17copy31_2523", 150, "Scene 29", 2, false, "hidden"},
        {"Symbol17copy32_2525", 152, "Scene 30", 2, false, "hidden"},
        {"Symbol17copy33_2527", 154, "Scene 31", 2, false, "hidden"},
        {"Symbol17copy64_2567", 156, "Scene 32", 2, false, "hidden"},
        {"Symbol17copy78_2595", 158, "Scene 33", 2, false, "hidden"},
        {"Symbol17copy65_2569", 160, "Scene 34", 2, false, "hidden"},
        {"Symbol17copy66_2571", 162, "Scene 35", 2, false, "hidden"},
        {"Symbol17copy67_2573", 164, "Scene 36", 2, false, "hidden"},
        {"Symbol17copy68_2575", 166, "Scene 37", 2, false, "hidden"},
        {"Symbol17copy69_2577", 168, "Scene 38", 2, false, "hidden"},
        {"Symbol17copy70_2579", 170, "Scene 39", 2, false, "hidden"},
        {"Symbol17copy71_2581", 172, "Scene 40", 2, false, "hidden"},
        {"Symbol17copy72_2583", 174, "Scene 41", 2, false, "hidden"},
        {"Symbol17copy73_2585", 176, "Scene 42", 2, false, "hidden"},
        {"Symbol17copy74_2587", 178, "Scene 43", 2, false, "hidden"},
        {"Symbol17copy75_2589", 180, "Scene 44", 2, false, "hidden"},
        {"Symbol17copy76_2591", 182, "Scene 45", 2, false, "hidden"},
        {"Symbol17copy77_2593", 184, "Scene 46", 2, false, "hidden"},
        {"Symbol17copy79_2633", 186, "Scene 47", 2, false, "hidden"},
        {"Symbol17copy84_2643", 188, "Scene 48", 2, false, "hidden"},
        {"Symbol17copy80_2635", 190, "Scene 49", 2, false, "hidden"},
        {"Symbol17copy81_2637", 192, "Scene 50", 2, false, "hidden"},
        {"Symbol17copy82_2639", 194, "Scene 51", 2, false, "hidden"},
        {"Symbol17copy83_2641", 196, "Scene 52", 2, false, "hidden"},
    };
    // Built once and reused; the session made inside the loop is new for each row, so no sound or
    // playhead carries over from the row before.
    const std::string pack = allLessonsPack();
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Scene 3 begins at 97, so a target from 97 up is a lesson; the highest other target in
        // the table is 96.
        const bool toLesson = c.global >= 97;
        LessonSession s(pack);
        s.toMenu();
        // Narrating a lesson other than the target.
        s.run(enterLesson(c.global == 98 ? kToScene4 : kToScene3) + "\ntick 5");
        // Empties the log of what the menu and the first lesson printed, so the lines taken after
        // the click belong to the jump.
        s.takeLines();

        // The tick runs before the log is read, so the log also covers what the root does just
        // after the jump.
        s.run(clickJump(c.symbol) + "\ntick 1");
        // The number is how many sounds were halted: 1, the narration in progress. It heads the
        // list for lessons and other targets alike, so an arrival printed before the silence fails
        // the comparison.
        Lines expected{"sound stop-all 1"};
        if (toLesson) {
            // A lesson is entered through its first frame and stops on the second, and then the
            // narration starts: for 98 the log must read 97, 98, narr.
            expected.insert(expected.end(), {arrived(c.global - 1), arrived(c.global), "sound start narr"});
        } else {
            // The other targets are reached directly, with no frame before them logged.
            expected.push_back(arrived(c.global));
            if (c.global == 64) expected.push_back("sound stop-all 0");  // home silences again
        }
        // Sound and arrival lines are kept in one list in the order printed, which is what lets
        // the test compare their order; rfind(prefix, 0) == 0 means the line starts with the
        // prefix.
        Lines printed;
        for (const auto& line : s.takeLines())
            if (line.rfind("sound ", 0) == 0 || line.rfind("log arrived", 0) == 0) printed.push_back(line);
        // Whole lists are compared, so a missing, extra or swapped line fails.
        EXPECT_EQ(printed, expected);

        const auto state = s.state();
        EXPECT_EQ(state["global"], c.global);
        EXPECT_EQ(state["scene"], c.scene);
        EXPECT_EQ(state["frame"], c.frame);
        EXPECT_EQ(state["playing"], c.playing);
        EXPECT_EQ(state["banner"], c.banner);
        // Checked for lesson targets alone: the new lesson's narration is running on frame 2 and
        // its toggle is on frame 1.
        if (toLesson) {
            EXPECT_EQ(s.get("m01")["frame"], 2);
            EXPECT_EQ(s.get("m01")["playing"], true);
            EXPECT_EQ(s.get("x1")["frame"], 1);
        }
    }
}

// The home button leaves the banner as it found it.
TEST(SceneJump, HomeKeepsTheBannerAsItWas) {
    LessonSession s(allLessonsPack());
    s.toMenu();
    // Goes by way of an index page, which shows the banner; home must then leave it shown.
    s.run(clickJump(kToIndexPage1) + "\n" + clickJump(kHome));
    EXPECT_EQ(s.state()["global"], 64);
    EXPECT_EQ(s.state()["banner"], "shown");
    // The same session goes on from home into a lesson, which hides the banner, so the same button
    // now has to end with the other value.
    s.run(enterLesson(kToScene5) + "\n" + clickJump(kHome));
    EXPECT_EQ(s.state()["global"], 64);
    EXPECT_EQ(s.state()["banner"], "hidden");
}

// Whatever state a lesson was left in and however it was left, coming back starts it
// afresh: the narration from frame 2, x1 on frame 1, the items idle.
TEST(SceneJump, EnteringALessonAlwaysStartsAfresh) {
    // States to leave Scene 3 in: narrating, narration ended by the toggle's `a`, item a03
    // running, and after 300 ticks.
    const char* leftIn[] = {"tick 30", "tick 30\nclick x1/a", "tick 30\nclick a03/a\ntick 4", "tick 300"};
    // Another lesson, home, the back key and an index page. With the four states above this makes
    // 16 runs, each in a session of its own.
    const std::string leaveBy[] = {clickJump(kToScene4) + "\ntick 3", clickJump(kHome), "key back",
                                   clickJump(kToIndexPage1)};
    const std::string pack = allLessonsPack();
    for (const char* state : leftIn) {
        for (const std::string& leave : leaveBy) {
            SCOPED_TRACE(std::string(state) + " / " + leave);
            LessonSession s(pack);
            s.toMenu();
            s.run(enterLesson(kToScene3) + "\n" + state + "\n" + leave);
            // Drops the first entry's narration start; otherwise the check below would see it as
            // well.
            s.takeLines();
            s.run(enterLesson(kToScene3));
            // Exactly one start: an item's sound or a second narration beginning on entry would
            // add a line.
            EXPECT_EQ(s.takeLines("sound start"), Lines{"sound start narr"});
            EXPECT_EQ(s.get("m01")["frame"], 2);
            EXPECT_EQ(s.get("m01")["playing"], true);
            EXPECT_EQ(s.get("x1")["frame"], 1);
            // In the runs that tapped a03 before leaving, this shows that the item was rewound as
            // well.
            EXPECT_EQ(s.get("a03")["frame"], 1);
            EXPECT_EQ(s.get("a03")["playing"], false);
            // These are the sounds still playing, so one left over from the first visit would show
            // up here even though it printed no new start.
            EXPECT_EQ(s.state()["sounds"], nlohmann::json::array({"narr"}));
        }
    }
}

}  // namespace
}  // namespace huruf::test
