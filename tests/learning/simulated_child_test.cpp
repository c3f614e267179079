// A simulated child who knows twenty letters and mixes up ب ت ث and ح خ ج: practice turns
// to what it does not know and names its confusions.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/learning/round_plan.h"

namespace huruf::learning {
namespace {

// ب ت ث, ج ح خ, and two letters it has not learnt yet (ظ غ).
const std::set<int> kUnknown{1, 2, 3, 4, 5, 6, 16, 18};
const std::vector<std::set<int>> kMixedUp{{1, 2, 3}, {4, 5, 6}};

// What the child taps: the right option when it knows the letter (and its vowels), a
// letter of its group when one is offered (three times in four), else a guess.
int childAnswers(const Question& q, SeededNumbers& numbers) {
    if (!kUnknown.count(q.unit.letter)) return q.answer;
    if (q.kind != QuestionKind::HearSyllable && numbers.below(4) != 0)
        for (const std::set<int>& group : kMixedUp)
            if (group.count(q.unit.letter))
                for (std::size_t i = 0; i < q.options.size(); ++i)
                    if (i != std::size_t(q.answer) && group.count(q.options[i].letter)) return int(i);
    return numbers.below(int(q.options.size()));
}

struct Practice {
    Mastery mastery;
    int asked = 0;
    int onUnknown = 0;
    SeededNumbers child{99};

    void round(int day, std::uint32_t seed) {
        for (const Question& q : planRound(mastery, day, seed)) {
            const int tapped = childAnswers(q, child);
            const Option& chosen = q.options[std::size_t(tapped)];
            mastery.apply({q.unit, tapped == q.answer, day, chosen.vowel < 0 ? chosen.letter : -1});
            ++asked;
            onUnknown += kUnknown.count(q.unit.letter) ? 1 : 0;
        }
    }
};

TEST(SimulatedChild, FiveRoundsDwellOnWhatItDoesNotKnow) {
    for (int roundsADay : {1, 5}) {
        SCOPED_TRACE(roundsADay);
        Practice practice;
        for (int r = 0; r < 5; ++r) practice.round(r / roundsADay, std::uint32_t(r));
        EXPECT_GE(practice.onUnknown * 100, practice.asked * 60)
            << practice.onUnknown << " of " << practice.asked << " on unknown units";
    }
}

TEST(SimulatedChild, ItsConfusionsAreNamed) {
    Practice practice;
    for (int day = 0; day < 40; ++day) practice.round(day, std::uint32_t(day));
    // The six pairs within its two groups are the ones named most, ahead of its guesses.
    const auto pairs = practice.mastery.confusedPairs();
    ASSERT_GE(pairs.size(), 6u);
    std::set<std::pair<int, int>> top;
    for (std::size_t i = 0; i < 6; ++i) top.insert({pairs[i].first, pairs[i].second});
    EXPECT_EQ(top, (std::set<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}, {4, 5}, {4, 6}, {5, 6}}));
    // And it has learnt the letters it knew all along.
    EXPECT_EQ(practice.mastery.state({0, Aspect::NameAndSound}), UnitState::Known);
}

}  // namespace
}  // namespace huruf::learning
