// Tap items a01..a30: a tap silences the lesson and plays the item alone.

#include <gtest/gtest.h>

#include "lesson_pack.h"
#include "lesson_session.h"
#include "lesson_steps.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

struct ItemCase {
    const char* symbol;
    const char* instance;  // the one it leaves alone
};

// Every item class, placed under its own instance beside another playing item: its start
// silences and rewinds the narration, the toggle and the other item, never itself.
TEST(TapItem, EveryClassPlaysAloneUnderItsOwnInstance) {
    // Some instance names have two classes, such as a01 and a22; each class gets a scene of its
    // own in the loop, so the two never meet.
    const ItemCase cases[] = {
        {"Symbol3copy17_2668", "a01"},   {"Symbol_01copy24_3848", "a01"}, {"Symbol3copy21_2670", "a02"},
        {"Symbol_02copy28_3970", "a02"}, {"Symbol3copy22_2672", "a03"},   {"Symbol3copy23_2674", "a04"},
        {"Symbol3copy24_2676", "a05"},   {"Symbol_05copy31_4086", "a05"}, {"Symbol3copy25_2678", "a06"},
        {"Symbol_06copy29_4005", "a06"}, {"Symbol3copy26_2680", "a07"},   {"Symbol3copy27_2682", "a08"},
        {"Symbol_08copy28_3963", "a08"}, {"Symbol3copy28_2684", "a09"},   {"Symbol_09copy41_4513", "a09"},
        {"Symbol3copy29_2686", "a10"},   {"Symbol_10copy42_4511", "a10"}, {"Symbol3copy30_2688", "a11"},
        {"Symbol3copy31_2690", "a12"},   {"Symbol3copy32_2692", "a13"},   {"Symbol_13copy3_2899", "a13"},
        {"Symbol3copy33_2694", "a14"},   {"Symbol_15_2696", "a15"},       {"Symbol_16_2697", "a16"},
        {"Symbol_16copy4_2882", "a16"},  {"Symbol_17_2698", "a17"},       {"Symbol_18_2699", "a18"},
        {"Symbol_19_2700", "a19"},       {"Symbol_20_2701", "a20"},       {"Symbol_21_2702", "a21"},
        {"Symbol_22_2703", "a22"},       {"Symbol_22copy10_3133", "a22"}, {"Symbol_23_2704", "a23"},
        {"Symbol_24_2705", "a24"},       {"Symbol_25_2706", "a25"},       {"Symbol_26_2707", "a26"},
        {"Symbol_27_2708", "a27"},       {"Symbol_28_2709", "a28"},       {"Symbol_28copy10_3140", "a28"},
        {"Symbol_29_2710", "a29"},       {"Symbol_30_2711", "a30"},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        // The other item is a30, except when a30 is the one under test; then a29 stands beside it,
        // so the two instances differ in every row.
        const bool last = std::string(c.instance) == "a30";
        const std::string other = last ? "a29" : "a30", otherClass = last ? "Symbol_29_2710" : "Symbol_30_2711";
        LessonPackOptions options;
        options.lessons.push_back(lessonScene(3, {c.symbol, otherClass}));
        LessonSession s(lessonPackJson(options));
        s.toMenu();
        s.run(enterLesson(kToScene3) + "\ntick 5\nclick " + other + "/a\ntick 3");
        // A start puts an item on frame 2, and 2 + 3 = 5. Asserted because the rewind to frame 1
        // below proves something only if the other item had moved.
        ASSERT_EQ(s.get(other)["frame"], 5);
        s.takeLines();

        s.run("click " + std::string(c.instance) + "/a");
        // Two silences: the first halts the one sound in progress, the other item's, and the
        // second finds nothing left. The item's own start has to come last or it would be cut off
        // too.
        EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0",
                                                "sound start item" + std::string(c.instance)}));
        const auto item = s.get(c.instance);
        EXPECT_EQ(item["frame"], 2);
        EXPECT_EQ(item["playing"], true);
        EXPECT_EQ(s.get(other)["frame"], 1);
        EXPECT_EQ(s.get(other)["playing"], false);
        // The narration is rewound to frame 1 and the toggle is on frame 2, which offers the
        // replay.
        EXPECT_EQ(s.get("m01")["frame"], 1);
        EXPECT_EQ(s.get("x1")["frame"], 2);
        // 2 + 3 = 5: the item runs on, so the steps that rewind the others passed it by.
        s.run("tick 3");
        EXPECT_EQ(s.get(c.instance)["frame"], 5);
    }
}

// Narrating "Scene 3" with items a03, a07 and a05 (whose `a` is a plain clip).
std::unique_ptr<LessonSession> lessonWithThreeItems() {
    // The caller owns the session; the tests below keep the pointer in a local and work through a
    // reference, which is valid only as long as that local.
    LessonPackOptions options;
    options.lessons.push_back(lessonScene(3, {"Symbol3copy22_2672", "Symbol3copy26_2680", "Symbol_05copy31_4086"}));
    auto s = std::make_unique<LessonSession>(lessonPackJson(options));
    s->toMenu();
    // Ten ticks in, the narration is still sounding, so the first tap in a test has something to
    // silence.
    s->run(enterLesson(kToScene3) + "\ntick 10");
    return s;
}

TEST(TapItem, TappingDuringTheNarrationSilencesItAndOffersReplay) {
    auto session = lessonWithThreeItems();
    LessonSession& s = *session;
    s.takeLines();
    s.run("click a07/a");
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0", "sound start itema07"}));
    // The narration does not just fall silent: its playhead goes back to frame 1 and stops, and
    // the toggle turns to frame 2.
    EXPECT_EQ(s.get("m01")["frame"], 1);
    EXPECT_EQ(s.get("m01")["playing"], false);
    EXPECT_EQ(s.get("x1")["frame"], 2);
    EXPECT_EQ(s.get("a03")["frame"], 1);
    EXPECT_EQ(s.get("a05")["frame"], 1);
    // Only the tapped item sounds; a03 and a05, which were not tapped, stay on frame 1.
    EXPECT_EQ(s.state()["sounds"], nlohmann::json::array({"itema07"}));

    // Played through, the item wraps to frame 1 by itself; the narration does not resume.
    s.run("tick " + std::to_string(kItemFrames + 5));
    // The five ticks beyond kItemFrames would carry it past frame 1 again if it had kept playing.
    EXPECT_EQ(s.get("a07")["frame"], 1);
    EXPECT_EQ(s.get("a07")["playing"], false);
    EXPECT_EQ(s.get("m01")["frame"], 1);
    EXPECT_EQ(s.get("x1")["frame"], 2);
    // Its frame 1 bound `a` again.
    s.run("click a07/a");
    EXPECT_EQ(s.get("a07")["frame"], 2);
}

TEST(TapItem, TappingAPlayingItemAgainStartsItAgain) {
    auto session = lessonWithThreeItems();
    LessonSession& s = *session;
    // Six ticks take a05 from frame 2 to 8, so being on 2 after the second tap means a new start.
    s.run("click a05/a\ntick 6");
    s.takeLines();
    s.run("click a05/a");
    // This time the halted sound is the item's own earlier one.
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0", "sound start itema05"}));
    EXPECT_EQ(s.get("a05")["frame"], 2);
    EXPECT_EQ(s.get("a05")["playing"], true);
}

TEST(TapItem, ReplayWhileAnItemPlaysSilencesTheItemAndStartsTheNarration) {
    auto session = lessonWithThreeItems();
    LessonSession& s = *session;
    s.run("click a03/a\ntick 4");
    s.takeLines();
    s.run("click x1/b");
    // One silence here against two for an item's start, and it comes before the narration's sound,
    // which has to survive it.
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound start narr"}));
    EXPECT_EQ(s.get("a03")["frame"], 1);
    EXPECT_EQ(s.get("a03")["playing"], false);
    // The toggle goes back to frame 1 as the narration takes over from the item.
    EXPECT_EQ(s.get("x1")["frame"], 1);
    EXPECT_EQ(s.get("m01")["frame"], 2);
    EXPECT_EQ(s.get("m01")["playing"], true);
}

// Steps addressing instances the scene lacks are skipped; the others still run.
TEST(TapItem, ALessonWithFewInstancesStillRunsEveryStepItHas) {
    LessonPackOptions options;
    // Just two of the thirty item names exist in this scene, so steps for the others find no
    // instance.
    options.lessons.push_back(lessonScene(3, {"Symbol_05copy31_4086", "Symbol_30_2711"}));
    LessonScene bare = lessonScene(4, {"Symbol3copy17_2668", "Symbol3copy21_2670"});
    // Scene 4 loses its narration and toggle, so an item's start there has just the other item to
    // rewind.
    bare.narration.clear();
    bare.toggle = false;
    options.lessons.push_back(bare);
    LessonSession s(lessonPackJson(options));
    s.toMenu();

    // x1/a stops the narration without any item: m01 goes back to frame 1 and the toggle to 2.
    s.run(enterLesson(kToScene3) + "\ntick 5\nclick x1/a");
    EXPECT_EQ(s.get("m01")["frame"], 1);
    EXPECT_EQ(s.get("x1")["frame"], 2);
    // a30 is in mid-run when x1/b replays the narration, so the item must be rewound too.
    s.run("click a30/a\ntick 2\nclick x1/b");
    EXPECT_EQ(s.get("a30")["frame"], 1);
    EXPECT_EQ(s.get("m01")["frame"], 2);
    EXPECT_EQ(s.get("m01")["playing"], true);
    // The tap starts a05 on frame 2 and the tick makes it 3, while the narration that had just
    // restarted is rewound again.
    s.run("click a05/a\ntick 1");
    EXPECT_EQ(s.get("a05")["frame"], 3);
    EXPECT_EQ(s.get("m01")["frame"], 1);

    // No narration, no toggle: an item's start still rewinds the other item.
    s.run(enterLesson(kToScene4) + "\nclick a01/a\ntick 3");
    s.takeLines();
    s.run("click a02/a");
    // The 1 is a01's sound, as this scene has no narration.
    EXPECT_EQ(s.takeLines("sound "), (Lines{"sound stop-all 1", "sound stop-all 0", "sound start itema02"}));
    EXPECT_EQ(s.get("a01")["frame"], 1);
    EXPECT_EQ(s.get("a02")["frame"], 2);
}

}  // namespace
}  // namespace huruf::test
