// The lesson player's self-contained clips: they move only their own playheads.

#include <gtest/gtest.h>

#include "lesson_session.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// A one-frame root holding `placements`; "Face" is a plain clip to tap, "Button" a button.
std::string packWith(const std::string& symbols, const std::string& placements) {
    // `symbols` follows a comma and ends the object, so it must hold at least one definition and
    // no trailing comma. At 24 frames a second the 30 second song spans 720 frames, longer than
    // the 641-frame clip, so a stop during a run finds it still sounding.
    return R"({"format": 1, "stage": {"width": 800, "height": 600, "fps": 24, "background": "#FFFFFF"},
      "root": "TestRoot",
      "sounds": {"song": {"tone": {"hz": 330, "seconds": 30}}},
      "symbols": {
        "TestRoot": {"layers": [[)" + placements + R"(]]},
        "Face": {"layers": [[{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#336699"}]]},
        "Button": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#336699"}]},
        )" + symbols + "}}";
}

// Button a starts the run and b resets it. The song sits on frame 3, where the run begins, so each
// start shows up in the log.
TEST(PlayResetItem, PlayRunsFromFrame3ToFrame641AndResetReturnsToIdleInSilence) {
    LessonSession s(packWith(R"("Symbol3copy_703": {"frames": 641, "sounds": [{"frame": 3, "sound": "song"}],
        "layers": [[{"symbol": "Button", "name": "a"}, {"symbol": "Button", "name": "b", "x": 50}]]})",
                             R"({"symbol": "Symbol3copy_703", "name": "item"})"));
    s.run("tick 3");
    EXPECT_EQ(s.get("item")["frame"], 1);
    EXPECT_EQ(s.get("item")["playing"], false);

    s.run("click item/a");
    // Nothing was sounding yet, so the first silence halts 0; the song starts after it and is
    // kept.
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 0", "sound start song"}));
    EXPECT_EQ(s.get("item")["frame"], 3);
    EXPECT_EQ(s.get("item")["playing"], true);

    // Again during the run: silenced, and the run starts over.
    s.run("tick 10\nclick item/a");
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound start song"}));
    EXPECT_EQ(s.get("item")["frame"], 3);

    s.run("tick 10\nclick item/b");
    // b halts the song and starts none, since frame 1 carries no sound.
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1"}));
    EXPECT_EQ(s.get("item")["frame"], 1);
    EXPECT_EQ(s.get("item")["playing"], false);

    // Played through, frame 641 returns it to frame 1, bound again.
    s.run("click item/a\ntick 637");
    // 3 + 637 = 640, one frame short of the end; the next tick reaches 641 and is back on frame 1
    // within the same tick.
    EXPECT_EQ(s.get("item")["frame"], 640);
    s.run("tick 1");
    EXPECT_EQ(s.get("item")["frame"], 1);
    s.run("tick 5");
    EXPECT_EQ(s.get("item")["frame"], 1);
    EXPECT_EQ(s.get("item")["playing"], false);
    s.run("click item/a");
    EXPECT_EQ(s.get("item")["frame"], 3);
}

// The clip sits inside a JumpKicker here, not directly under the root. It has 120 frames but must
// stop on 105, before its last.
TEST(StopAtEndClip, OncePlayedItStopsAndSilencesOnFrame105) {
    LessonSession s(packWith(R"("Symbol90copy2_8": {"frames": 120, "sounds": [{"frame": 2, "sound": "song"}]},
        "JumpKicker": {"layers": [[{"symbol": "Symbol90copy2_8", "name": "j"}]]})",
                             R"({"symbol": "JumpKicker", "name": "kicker"})"));
    s.run("tick 102");
    // 102 ticks lead to 104, so the run counts from frame 2, which carries the song: 2 + 102 =
    // 104.
    EXPECT_EQ(s.get("kicker/j")["frame"], 104);
    s.takeLines();
    s.run("tick 1");
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1"}));
    // Five ticks would reach 110 if the clip were still playing.
    s.run("tick 5");
    EXPECT_EQ(s.get("kicker/j")["frame"], 105);
    EXPECT_EQ(s.get("kicker/j")["playing"], false);
}

TEST(LessonReplayClip, RunsOnceWhenPlacedAndReplaysFrames5To80OnATap) {
    LessonSession s(packWith(R"("Symbol17copy114_2119": {"frames": 80, "layers": [[{"symbol": "Face", "name": "tn"}]]})",
                             R"({"symbol": "Symbol17copy114_2119", "name": "star"})"));
    // It plays from frame 1 on its own: 1 + 78 = 79, and one more tick gives the last frame, where
    // it stays.
    s.run("tick 78");
    EXPECT_EQ(s.get("star")["frame"], 79);
    s.run("tick 1");
    EXPECT_EQ(s.get("star")["frame"], 80);
    s.run("tick 3");
    EXPECT_EQ(s.get("star")["frame"], 80);
    EXPECT_EQ(s.get("star")["playing"], false);

    s.takeLines();
    s.run("click star/tn");
    EXPECT_EQ(s.get("star")["frame"], 5);
    EXPECT_EQ(s.get("star")["playing"], true);
    // 5 + 75 = 80; the five ticks to spare show that the replay stops at the end and does not
    // wrap.
    s.run("tick 80");
    EXPECT_EQ(s.get("star")["frame"], 80);
    EXPECT_EQ(s.takeLines("sound stop-all"), Lines{}) << "it stops no sound";
}

TEST(TapToPlayClip, ATapPlaysItOnceThroughToIdle) {
    LessonSession s(packWith(R"("Symbol17copy5_530": {"frames": 10, "layers": [[{"symbol": "Face", "name": "a"}]]})",
                             R"({"symbol": "Symbol17copy5_530", "name": "ball"})"));
    s.run("tick 3");
    EXPECT_EQ(s.get("ball")["frame"], 1);
    s.run("click ball/a");
    // The tap itself moves it to frame 2; then 2 + 8 = 10, and the next tick wraps to frame 1,
    // where it waits.
    EXPECT_EQ(s.get("ball")["frame"], 2);
    s.run("tick 8");
    EXPECT_EQ(s.get("ball")["frame"], 10);
    s.run("tick 1");
    EXPECT_EQ(s.get("ball")["frame"], 1);
    EXPECT_EQ(s.get("ball")["playing"], false);
    s.run("click ball/a");
    EXPECT_EQ(s.get("ball")["frame"], 2);
    // The log was not emptied before this point, so it covers both taps and the whole run between
    // them.
    EXPECT_EQ(s.takeLines("sound stop-all"), Lines{});
}

}  // namespace
}  // namespace huruf::test
