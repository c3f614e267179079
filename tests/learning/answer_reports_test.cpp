// The classes of the drawn content report to the learner record as the child answers, on
// the default pack: drills, boards and lessons heard to the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/learning/learner_record.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// Checks what a learner record holds after answers reach it, by two routes. The first two tests
// play clicks through a whole session on the default pack and must go to the menu first; the last
// feeds a LearnerRecord directly, with no session. answered() flattens the current learner's
// answers into "activity asked chosen right" lines, in stored order, so a test can compare plain
// strings. Answers pile up for the life of a session, so later expectations count on the earlier
// taps.
std::vector<std::string> answered(ScriptSession& app) {
    std::vector<std::string> lines;
    for (const auto& a : app.session().host().learner().current().answers)
        lines.push_back(a.activity + " " + a.asked + " " + a.chosen + " " + std::to_string(a.right));
    return lines;
}

TEST(AnswerReports, DrillsAndBoardsReportWhatWasChosen) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click d004\nclick @m1000000_1491/n1a1\nclick @m1000000_1491/aaa1\nclick @m1000000_1491/n2a2\n"
            "click @m1000000_1491/n2a2\n");
    // The first item is table-free: n1a1 shows answer frame 1; a second tap is a second answer.
    EXPECT_EQ(answered(app), (std::vector<std::string>{"m1000000_1491 item 1 1 -1", "m1000000_1491 item 2 2 -1",
                                                       "m1000000_1491 item 2 2 -1"}));
    app.run("key back\nclick d008\nclick @Symbol700000_2078/a\nclick @Symbol700000_2078/c\n");
    const auto lines = answered(app);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "Symbol700000_2078 board a -1");
    EXPECT_EQ(lines[4], "Symbol700000_2078 board c -1");
    EXPECT_EQ(app.session().host().learner().current().answers.back().options.front(), "a");
}

TEST(AnswerReports, ALessonHeardToTheEndIsNoted) {
    ScriptSession app(defaultPack(), appRegistry());
    app.toMenu();
    app.run("click a004\ntick\nclick @Symbol17copy35_2435/a\ntick\n");
    // Opening the lesson and ticking once is not enough to have it noted; the entry must appear
    // only after the wait below.
    EXPECT_TRUE(app.session().host().learner().current().lessonsHeard.empty());
    app.run("wait 40\n");
    const auto& heard = app.session().host().learner().current().lessonsHeard;
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.begin()->second, 1);
}

TEST(AnswerReports, TheHardestIsTheLatestWrongNotRightSince) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> answers;  // asked, right (-1: unknown) in order
        const char* hardest;                                // "" for none
    };
    const Case cases[] = {
        {"none asked", {}, ""},
        {"all right", {{"a", 1}, {"b", 1}}, ""},
        {"the latest wrong", {{"a", 0}, {"b", 0}, {"c", 1}}, "b"},
        {"right since", {{"a", 0}, {"b", 0}, {"b", 1}}, "a"},
        {"wrong again after right", {{"a", 1}, {"a", 0}}, "a"},
        {"unknown rightness is no hint", {{"a", -1}}, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The day source returns 0 at each call, so the answers of a row differ in order but not
        // in day.
        learning::LearnerRecord record([] { return 0; });
        // A wrong answer from another activity goes in first. The rows that expect no hint would
        // fail if hardest() overlooked the activity name.
        learning::AnswerReport other = learning::contentAnswer("other", "x", {}, "");
        other.right = false;
        record.answered(other);
        for (const auto& [asked, right] : row.answers) {
            learning::AnswerReport answer = learning::contentAnswer("writeLetters", asked, {asked + " text"}, "");
            // For -1 the field is left as contentAnswer() set it, which stands for an answer not
            // known to be right or wrong.
            if (right >= 0) answer.right = right == 1;
            record.answered(answer);
        }
        // In "right since", a and b are both wrong and then b is right. That clears b, so the
        // search falls back to the older a.
        const auto hard = record.hardest("writeLetters");
        EXPECT_EQ(hard ? hard->asked : "", row.hardest);
        if (hard) {
            // The hint must carry the options of the answer it names, so "b" has to come back with
            // "b text".
            EXPECT_EQ(hard->options, std::vector<std::string>{hard->asked + " text"});
        }
    }
}

}  // namespace
}  // namespace huruf::test
