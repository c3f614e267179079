// The narration m01 and its stop/replay control x1 on a lesson scene.

#include <gtest/gtest.h>

#include "lesson_pack.h"
#include "lesson_session.h"
#include "lesson_steps.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/ref.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

LessonPackOptions oneLesson(std::vector<std::string> items = {"Symbol3copy22_2672", "Symbol3copy26_2680"},
                            const std::string& narration = "a01copy33_4124") {
    LessonPackOptions options;
    options.lessons.push_back(lessonScene(3, std::move(items)));
    options.lessons.back().narration = narration;
    options.lessons.push_back(lessonScene(4));
    return options;
}

struct NarrationCase {
    const char* symbol;
    int endFrame;
};

// Every narration class: x1 switches to replay on its end frame and not a frame earlier,
// the narration plays on past it, wraps to frame 1 and stays there.
TEST(Narration, EveryClassSwitchesTheToggleOnItsEndFrameThenEndsIdle) {
    const NarrationCase cases[] = {
        {"a01_2666", 819},        {"a01_2719", 994},        {"a01copy_2759", 872},    {"a01copy2_2828", 673},
        {"a01copy3_2838", 741},   {"a01copy4_2878", 1203},  {"a01copy5_2918", 1042},  {"a01copy6_2957", 1284},
        {"a01copy7_2999", 859},   {"a01copy8_3042", 914},   {"a01copy9_3081", 947},   {"a01copy10_3123", 1675},
        {"a01copy11_3166", 610},  {"a01copy12_3208", 2016}, {"a01copy13_3287", 794},  {"a01copy14_3334", 1400},
        {"a01copy15_3374", 430},  {"a01copy16_3412", 1051}, {"a01copy17_3452", 1183}, {"a01copy18_3495", 640},
        {"a01copy19_3533", 666},  {"a01copy20_3577", 338},  {"a01copy21_3616", 618},  {"a01copy22_3655", 598},
        {"a01copy23_3694", 1018}, {"a01copy24_3738", 632},  {"a01copy25_3777", 905},  {"a01copy26_3816", 879},
        {"a01copy27_3860", 644},  {"a01copy28_3933", 912},  {"a01copy29_3973", 577},  {"a01copy30_4012", 847},
        {"a01copy31_4053", 613},  {"a01copy32_4092", 800},  {"a01copy33_4124", 255},  {"a01copy34_4187", 867},
        {"a01copy35_4225", 462},  {"a01copy36_4258", 1223}, {"a01copy37_4289", 608},  {"a01copy38_4326", 721},
        {"a01copy39_4364", 986},  {"a01copy40_4403", 688},  {"a01copy41_4441", 679},  {"a01copy42_4479", 510},
        {"a01copy43_4523", 603},  {"a01copy44_4563", 385},  {"a01copy45_4601", 822},  {"a01copy46_4639", 517},
        {"a01copy47_4681", 270},  {"a01copy48_5008", 514},
    };
    for (const NarrationCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        LessonSession s(lessonPackJson(oneLesson({}, c.symbol)));
        s.toMenu();
        s.run(enterLesson(kToScene3));
        s.run("tick " + std::to_string(c.endFrame - 3));
        ASSERT_EQ(s.get("m01")["frame"], c.endFrame - 1);
        EXPECT_EQ(s.get("x1")["frame"], 1);
        s.takeLines();

        s.run("tick 1");
        EXPECT_EQ(s.get("x1")["frame"], 2) << "no input: the end frame alone switches the toggle";
        EXPECT_EQ(s.get("m01")["playing"], true);
        EXPECT_EQ(s.takeLines("sound "), Lines{}) << "the end frame stops no sound";

        s.run("tick " + std::to_string(kNarrationTail + 1));
        EXPECT_EQ(s.get("m01")["frame"], 1);
        EXPECT_EQ(s.get("m01")["playing"], false);
        s.run("tick 30");
        EXPECT_EQ(s.get("m01")["frame"], 1);
        EXPECT_EQ(s.get("x1")["frame"], 2);
        EXPECT_EQ(s.state()["banner"], "hidden");
    }
}

TEST(Narration, StopRewindsEverythingInOrderAndReplayStartsFromTheBeginning) {
    LessonSession s(lessonPackJson(oneLesson()));
    s.toMenu();
    s.run(enterLesson(kToScene3));
    s.run("tick 100");
    EXPECT_EQ(s.get("m01")["frame"], 102);
    s.takeLines();

    s.run("click x1/a");
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0"}));
    EXPECT_EQ(s.get("x1")["frame"], 2);
    EXPECT_EQ(s.get("m01")["frame"], 1);
    EXPECT_EQ(s.get("m01")["playing"], false);
    s.run("tick 400");
    EXPECT_EQ(s.get("m01")["frame"], 1) << "a stopped narration stays on frame 1";
    EXPECT_EQ(s.takeLines("sound "), Lines{});

    s.run("click x1/b");
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 0", "sound start narr"}));
    EXPECT_EQ(s.get("x1")["frame"], 1);
    EXPECT_EQ(s.get("m01")["frame"], 2) << "replay starts at frame 2, not where it was stopped";
    EXPECT_EQ(s.get("m01")["playing"], true);
    EXPECT_EQ(s.get("a03")["frame"], 1);
    EXPECT_EQ(s.get("a07")["frame"], 1);
    // Still bound after the toggle came back to frame 1 through its own action.
    s.run("tick 10\nclick x1/a");
    EXPECT_EQ(s.get("x1")["frame"], 2);
    EXPECT_EQ(s.get("m01")["frame"], 1);
    EXPECT_EQ(s.state()["banner"], "hidden");
    EXPECT_EQ(s.state()["global"], 98) << "neither button moves the root";
}

struct OrderCase {
    const char* click;
    int togglePage;  // x1's frame before the click
    Lines expected;  // arrivals ("log at NAME F") and sound lines, in order
};

// The narration playing at frame 12 and the items a03, a05, a07 all away from frame 1: each
// handler moves the lesson's instances and silences in its own order, items ascending.
TEST(Narration, StopReplayAndAnItemStartMoveTheLessonInTheirOrder) {
    const OrderCase cases[] = {
        {"click x1/a", 1,
         {"log at x1 2", "log at a03 1", "log at a05 1", "log at a07 1", "sound stop-all 1", "log at m01 1",
          "sound stop-all 0"}},
        {"click x1/b", 2,
         {"log at x1 1", "log at a03 1", "log at a05 1", "log at a07 1", "sound stop-all 1", "log at m01 2",
          "sound start narr"}},
        {"click a05/a", 1,
         {"log at m01 1", "sound stop-all 1", "log at x1 2", "log at a03 1", "log at a07 1", "sound stop-all 0",
          "sound start itema05"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.click);
        LessonPackOptions options = oneLesson({"Symbol3copy22_2672", "Symbol_05copy31_4086", "Symbol3copy26_2680"});
        options.trace = true;
        LessonSession s(lessonPackJson(options));
        s.toMenu();
        s.run(enterLesson(kToScene3) + "\ntick 10");
        for (const char* item : {"a03", "a05", "a07"}) s.root().at(item).playFrom(5);
        s.root().at("x1").showFrame(c.togglePage);
        s.run("tick 1");
        ASSERT_EQ(s.get("m01")["frame"], 13);
        s.takeLines();

        s.run(c.click);
        Lines printed;
        for (const auto& line : s.takeLines())
            if (line.rfind("sound ", 0) == 0 || line.rfind("log at ", 0) == 0) printed.push_back(line);
        EXPECT_EQ(printed, c.expected);
    }
}

// Stopped near its end and replayed, the narration's first run never reaches its end action:
// x1 stays on frame 1 while the second run passes the time the first would have ended.
TEST(Narration, AStoppedNarrationNeverReachesItsEndActionLater) {
    const char* stoppers[] = {"click x1/a", "click a03/a"};
    for (const char* stop : stoppers) {
        SCOPED_TRACE(stop);
        LessonSession s(lessonPackJson(oneLesson()));
        s.toMenu();
        s.run(enterLesson(kToScene3));
        s.run("tick 240");
        s.run(stop);
        EXPECT_EQ(s.get("m01")["frame"], 1);
        s.run("tick 30\nclick x1/b\ntick 100");
        EXPECT_EQ(s.get("x1")["frame"], 1);
        EXPECT_EQ(s.get("m01")["frame"], 102);
    }
}

// The banner is shown when the root lands on a lesson's second frame without passing its
// first (a RootJumpClip from an index page); no control of the lesson changes it.
TEST(Narration, NoControlOfTheLessonTouchesTheBanner) {
    LessonPackOptions options;
    options.lessons.push_back(lessonScene(36, {"Symbol3copy22_2672"}));
    options.rootItems.push_back(placement("JumpKicker", "", 93, 93));
    options.symbols["JumpKicker"] = {{"layers", {{placement("Symbol90___2664", "j", 1, 1)}}}};
    options.symbols["Symbol90___2664"] = {{"frames", 4}};
    LessonSession s(lessonPackJson(options));
    s.toMenu();
    s.run(clickJump(kToIndexPage1) + "\ntick 2");
    ASSERT_EQ(s.state()["global"], 164);
    const char* controls[] = {"click x1/a", "click x1/b", "click a03/a", "tick 25", "click x1/b", "tick 260"};
    for (const char* control : controls) {
        SCOPED_TRACE(control);
        s.run(control);
        EXPECT_EQ(s.state()["banner"], "shown");
    }
    EXPECT_EQ(s.get("x1")["frame"], 2) << "the last run reached the narration's end";
}

}  // namespace
}  // namespace huruf::test
