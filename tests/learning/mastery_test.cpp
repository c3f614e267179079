// The Leitner schedule and the states it gives, as tables of answer runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/learning/mastery.h"

namespace huruf::learning {
namespace {

// Feeds answers to a fresh Mastery and checks the box, state and due day of one unit, then the
// pairs of letters mixed up. apply() changes the Mastery and tells whether the unit moved up a
// box, so each run's steps must be applied in order. Both kinds of result come from the same
// calls: a wrong answer sends the unit back to box 0 and, when it names another letter, also
// counts a confusion.
constexpr Unit kBaa{1, Aspect::NameAndSound};

struct Step {
    int day;
    bool right;
};

// The state, box and due day are those after the last step, and dueDay is a day number, not a
// wait.
struct AnswerRun {
    const char* what;
    std::vector<Step> steps;
    UnitState state;
    int box;
    int dueDay;
    std::vector<bool> movedUp;  // per step
};

TEST(Mastery, ScheduleAndStateFollowTheAnswers) {
    // Box 3 waits four days, so a step on day 3 is due on day 7; the top box waits 16, so day 6
    // gives 22. A unit climbs at most once a day: in "right, wrong, right" the first answer used
    // up day 0, so the last one leaves it in box 0. In "wrong then right" nothing had climbed yet,
    // so the right answer still counts.
    const AnswerRun runs[] = {
        {"nothing answered", {}, UnitState::New, 0, 0, {}},
        {"one right", {{0, true}}, UnitState::Learning, 1, 1, {true}},
        {"three right the same day", {{0, true}, {0, true}, {0, true}}, UnitState::Learning, 1, 1, {true, false, false}},
        {"three right on separate days", {{0, true}, {1, true}, {3, true}}, UnitState::Known, 3, 7, {true, true, true}},
        {"wrong first: due at once", {{0, false}}, UnitState::Learning, 0, 0, {false}},
        {"known, then wrong: back to box 0", {{0, true}, {1, true}, {2, true}, {6, false}}, UnitState::Learning, 0, 6,
         {true, true, true, false}},
        {"wrong then right the same day", {{0, false}, {0, true}}, UnitState::Learning, 1, 1, {false, true}},
        {"right, wrong, right the same day: one step a day", {{0, true}, {0, false}, {0, true}}, UnitState::Learning, 0,
         0, {true, false, false}},
        {"the top box holds", {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}},
         UnitState::Known, kTopBox, 6 + 16, {true, true, true, true, true, false, false}},
    };
    for (const AnswerRun& run : runs) {
        SCOPED_TRACE(run.what);
        Mastery mastery;
        std::vector<bool> moved;
        for (const Step& step : run.steps) moved.push_back(mastery.apply({kBaa, step.right, step.day}));
        EXPECT_EQ(mastery.state(kBaa), run.state);
        EXPECT_EQ(mastery.progress(kBaa).box, run.box);
        EXPECT_EQ(mastery.progress(kBaa).dueDay, run.dueDay);
        // Comparing whole vectors also checks that there is one result for each step.
        EXPECT_EQ(moved, run.movedUp);
    }
}

TEST(Mastery, ConfusionsCountBothWaysAndRankByTimes) {
    Mastery mastery;
    const int baa = 1, taa = 2, thaa = 3, haa = 5;
    // Baa taken for taa and taa taken for baa fall into one pair, counted twice; baa taken for
    // thaa makes a second pair, counted once.
    mastery.apply({{baa, Aspect::NameAndSound}, false, 0, taa});
    mastery.apply({{taa, Aspect::NameAndSound}, false, 0, baa});
    mastery.apply({{baa, Aspect::NameAndSound}, false, 0, thaa});
    mastery.apply({{haa, Aspect::NameAndSound}, false, 0, -1});    // not a letter: no pair
    mastery.apply({{haa, Aspect::NameAndSound}, false, 0, haa});   // itself: no pair
    mastery.apply({{haa, Aspect::NameAndSound}, true, 0, thaa});   // right: no pair
    const auto pairs = mastery.confusedPairs();
    ASSERT_EQ(pairs.size(), 2u);
    // The pair is given with the lower letter first, whichever of the two was asked, and the more
    // frequent pair leads the list.
    EXPECT_EQ(std::vector<int>({pairs[0].first, pairs[0].second, pairs[0].times}), std::vector<int>({baa, taa, 2}));
    EXPECT_EQ(std::vector<int>({pairs[1].first, pairs[1].second, pairs[1].times}), std::vector<int>({baa, thaa, 1}));
    EXPECT_EQ(mastery.confusedWith(baa), std::vector<int>({taa, thaa}));
    EXPECT_EQ(mastery.confusedWith(thaa), std::vector<int>({baa}));
    EXPECT_TRUE(mastery.confusedWith(haa).empty());
}

}  // namespace
}  // namespace huruf::learning
