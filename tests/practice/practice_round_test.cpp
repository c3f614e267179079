// A practice round on the default pack, driven as a script drives it: the voice's label
// says what was asked, the child taps the right card or a wrong one.

#include <gtest/gtest.h>

#include <string>

#include "platform/learning/course_unit.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// The text of the right card, read from the voice's frame label.
std::string rightText(ScriptSession& app) {
    const std::string label = app.get("practice/voice")["label"];
    const auto digits = label.find_first_of("0123456789");
    const int letter = std::stoi(label.substr(digits));
    if (label.rfind("syllable", 0) == 0) return learning::syllableText(letter, std::stoi(label.substr(label.find('_') + 1)));
    return std::string(learning::letterText(letter));
}

// Taps the right card, or the first wrong one; false when none was found.
bool tap(ScriptSession& app, bool right) {
    const std::string wanted = rightText(app);
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string path = "practice/opt" + std::to_string(slot);
        if (!app.get(path)["visible"]) continue;
        if ((app.get(path + "/label")["text"] == wanted) == right) {
            app.run("click " + path + "\nwait 1.3\n");
            return true;
        }
    }
    return false;
}

int roundFrame(ScriptSession& app) { return app.get("practice")["frame"]; }

TEST(PracticeRound, ARoundAsksTenAndEndsWithAStarPerUnitThatMovedUp) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click a002\nclick practice/start\n");
    ASSERT_EQ(roundFrame(app), 2);
    int asked = 0;
    while (roundFrame(app) == 2 && asked < 20) {
        ASSERT_TRUE(tap(app, true));
        ++asked;
    }
    EXPECT_EQ(asked, 10);
    ASSERT_EQ(roundFrame(app), 3);
    const auto& record = app.session().host().learner().current();
    ASSERT_EQ(record.answers.size(), 10u);
    for (const auto& a : record.answers) {
        EXPECT_EQ(a.activity, "practiceRound");
        EXPECT_EQ(a.right, 1);
    }
    // Nothing met before: three new units, each one box up on its first right answer.
    const std::string stars = app.get("practice/stars")["text"];
    EXPECT_EQ(stars, "★ ا   ★ ب   ★ ت");
    // Another round from the end screen.
    app.run("click practice/more\n");
    EXPECT_EQ(roundFrame(app), 2);
}

TEST(PracticeRound, AWrongAnswerComesBackInTheRoundAndNamesTheConfusion) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click a002\nclick practice/start\n");
    ASSERT_TRUE(tap(app, false));
    int asked = 1;
    while (roundFrame(app) == 2 && asked < 20) {
        ASSERT_TRUE(tap(app, true));
        ++asked;
    }
    EXPECT_EQ(asked, 11);
    const auto& record = app.session().host().learner().current();
    EXPECT_EQ(record.answers.front().right, 0);
    const auto pairs = record.mastery.confusedPairs();
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].times, 1);
}

TEST(PracticeRound, TheCloseButtonLeavesTheRoundForTheTile) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click a002\nclick practice/start\nclick practice/opt1\nclick practice/close\nwait 2\n");
    EXPECT_EQ(roundFrame(app), 1);
    EXPECT_TRUE(app.warnings().empty());
}

}  // namespace
}  // namespace huruf::test
