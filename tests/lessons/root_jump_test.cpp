// RootJumpClip: played from frame 2, its frame 3 lands the root on a later lesson's frame 2.

#include <gtest/gtest.h>

#include "lesson_pack.h"
#include "lesson_session.h"
#include "lesson_steps.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

struct RootJumpCase {
    const char* symbol;
    int global;
    const char* scene;
};

// Started on the first index page (banner shown, a page sound playing): the jump silences
// it, lands on the lesson's second frame without passing its first, so the banner stays
// shown, and that lesson's narration plays from frame 2. The root reports the lesson scene,
// so the back key takes the lesson's way home.
TEST(RootJump, EachClipLandsOnTheSecondFrameOfItsLesson) {
    const RootJumpCase cases[] = {
        {"Symbol90___2664", 164, "Scene 36"},
        {"Symbol90__2_3285", 166, "Scene 37"},
        {"Symbol90__3_3900", 168, "Scene 38"},
        {"Symbol90__4_4488", 170, "Scene 39"},
    };
    for (const RootJumpCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        LessonPackOptions options;
        for (int k = 35; k <= 40; ++k) options.lessons.push_back(lessonScene(k));
        options.rootItems.push_back(placement("JumpKicker", "", 93, 93));
        options.symbols["JumpKicker"] = {{"layers", {{placement(c.symbol, "j", 1, 1)}}}};
        options.symbols[c.symbol] = {{"frames", 4}};
        options.symbols["PageSound"] = {{"frames", 1}, {"sounds", {{{"frame", 1}, {"sound", "narr"}}}}};
        options.rootItems.push_back(placement("PageSound", "", 93, 93));
        LessonSession s(lessonPackJson(options));
        s.toMenu();
        s.run(clickJump(kToIndexPage1));
        EXPECT_EQ(s.get("@JumpKicker/j")["frame"], 2);
        s.takeLines();

        s.run("tick 1");
        Lines printed;
        for (const auto& line : s.takeLines())
            if (line.rfind("sound ", 0) == 0 || line.rfind("log ", 0) == 0) printed.push_back(line);
        EXPECT_EQ(printed, (Lines{"sound stop-all 1", "log arrived " + std::to_string(c.global), "sound start narr"}));
        const auto state = s.state();
        EXPECT_EQ(state["global"], c.global);
        EXPECT_EQ(state["scene"], c.scene);
        EXPECT_EQ(state["frame"], 2);
        EXPECT_EQ(state["playing"], false);
        EXPECT_EQ(state["banner"], "shown");
        EXPECT_EQ(s.get("m01")["frame"], 2);
        EXPECT_EQ(s.get("m01")["playing"], true);

        s.run("key back");
        EXPECT_EQ(s.state()["global"], 64);
    }
}

// Standing as a lesson's m01, the clip is played from frame 2 by that lesson's second frame
// and forwards the learner to its target lesson, whose narration starts; the banner stays
// hidden as the first lesson's first frame left it.
TEST(RootJump, StandingAsALessonsNarrationItForwardsToItsTarget) {
    LessonPackOptions options;
    LessonScene redirect = lessonScene(5);
    redirect.narration.clear();
    options.lessons.push_back(redirect);
    options.lessons.push_back(lessonScene(39));
    options.rootItems.push_back(placement("Symbol90__4_4488", "m01", lessonFrame(5, 1), lessonFrame(5, 2)));
    options.symbols["Symbol90__4_4488"] = {{"frames", 4}};
    LessonSession s(lessonPackJson(options));
    s.toMenu();
    s.run(enterLesson(kToScene5));
    EXPECT_EQ(s.get("m01")["frame"], 2);
    s.takeLines();

    s.run("tick 1");
    Lines printed;
    for (const auto& line : s.takeLines())
        if (line.rfind("sound ", 0) == 0 || line.rfind("log ", 0) == 0) printed.push_back(line);
    EXPECT_EQ(printed, (Lines{"sound stop-all 0", "log arrived 170", "sound start narr"}));
    const auto state = s.state();
    EXPECT_EQ(state["global"], 170);
    EXPECT_EQ(state["playing"], false);
    EXPECT_EQ(state["banner"], "hidden");
    EXPECT_EQ(s.get("m01")["symbol"], "a01copy33_4124");
    EXPECT_EQ(s.get("m01")["frame"], 2);
    EXPECT_EQ(s.get("x1")["frame"], 1);
}

}  // namespace
}  // namespace huruf::test
