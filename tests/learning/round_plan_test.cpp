// The choice of a round: what comes first, when new units come in, the distractors.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/learning/round_plan.h"

namespace huruf::learning {
namespace {

// Builds a Mastery from a few answers, plans rounds from it and checks which units are asked and
// with which options. planRound() takes the mastery, the day and a seed, so a test controls all
// that goes in. Rules that must hold for any round are tried over many seeds; the table of cases
// uses one day and one seed. Letters are given by index, and sound() turns one into its
// name-and-sound unit.
Unit sound(int letter) { return {letter, Aspect::NameAndSound}; }

// Units that were not asked get no entry, so count() on the result tells whether a unit is in the
// round.
std::map<int, int> timesAsked(const std::vector<Question>& round) {
    std::map<int, int> times;
    for (const Question& q : round) ++times[q.unit.index()];
    return times;
}

// The answers are a day apart because a unit climbs one box a day at most; the same number on a
// single day would leave it in box 1.
void makeKnown(Mastery& mastery, Unit unit) {
    for (int day = 0; day < kKnownBox; ++day) mastery.apply({unit, true, day});
}

TEST(RoundPlan, EveryQuestionIsWellFormed) {
    Mastery mastery;
    mastery.apply({sound(1), false, 0, 2});
    makeKnown(mastery, sound(0));
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        const auto round = planRound(mastery, 3, seed);
        ASSERT_EQ(int(round.size()), kRoundSize);
        for (const Question& q : round) {
            SCOPED_TRACE(unitKey(q.unit) + " seed " + std::to_string(seed));
            ASSERT_GE(q.options.size(), 3u);
            ASSERT_LE(q.options.size(), 4u);
            // These two are ASSERTs because the answer is used as an index just below.
            ASSERT_GE(q.answer, 0);
            ASSERT_LT(q.answer, int(q.options.size()));
            EXPECT_EQ(q.options[std::size_t(q.answer)].letter, q.unit.letter);
            std::set<std::string> texts;
            for (const Option& o : q.options) texts.insert(o.text());
            // The set drops equal texts, so a smaller set means that two options would look the
            // same to the child.
            EXPECT_EQ(texts.size(), q.options.size()) << "options repeat";
            if (q.kind == QuestionKind::HearSyllable) {
                // For a syllable the letter alone does not settle the answer: the marked option
                // must have the vowel asked for as well.
                EXPECT_EQ(q.options[std::size_t(q.answer)].vowel, q.vowel);
            }
        }
    }
}

TEST(RoundPlan, WhatComesIn) {
    struct Case {
        const char* what;
        std::function<void(Mastery&)> record;
        std::vector<Unit> first;   // the units the round must ask, most asked first
        std::vector<Unit> absent;  // units it must not ask
    };
    const Case cases[] = {
        {"nothing met: the first letters", [](Mastery&) {}, {sound(0), sound(1), sound(2)}, {sound(3)}},
        {"a wrong answer comes back first and most",
         [](Mastery& m) {
             // Letters 0 and 1 reach box 1 and are due on day 1, so on day 2 they are due as well.
             // Letter 2 still has to be asked more than either.
             m.apply({sound(0), true, 0});
             m.apply({sound(1), true, 0});
             m.apply({sound(2), false, 0});
         },
         {sound(2)}, {sound(3)}},
        {"every met unit known: their short vowels come in",
         [](Mastery& m) {
             for (int l = 0; l < 3; ++l) makeKnown(m, sound(l));
         },
         {{0, Aspect::ShortVowels}, {1, Aspect::ShortVowels}, {2, Aspect::ShortVowels}}, {sound(3)}},
        {"a unit answered long and still not known lets a new one in",
         [](Mastery& m) {
             makeKnown(m, sound(0));
             makeKnown(m, sound(1));
             for (int i = 0; i < kAnswersHoldingAPlace; ++i) m.apply({sound(2), false, 2});
             // Known letters bring in their short vowels, as in the row above. Here those of
             // letters 0 and 1 have been met already, so the new unit expected is letter 3.
             m.apply({{0, Aspect::ShortVowels}, true, 2});
             m.apply({{1, Aspect::ShortVowels}, true, 2});
         },
         {sound(2), sound(3)}, {}},
        {"known units not due stay out",
         [](Mastery& m) {
             makeKnown(m, sound(0));
             m.apply({sound(1), false, 2});
         },
         {sound(1)}, {sound(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mastery mastery;
        c.record(mastery);
        const auto round = planRound(mastery, 2, 7);
        const auto times = timesAsked(round);
        for (Unit unit : c.first) EXPECT_TRUE(times.count(unit.index())) << unitKey(unit);
        for (Unit unit : c.absent) EXPECT_FALSE(times.count(unit.index())) << unitKey(unit);
        if (c.first.size() == 1) {
            // On a tie max_element keeps the first entry, which is the lowest unit index. Letter 2
            // therefore fails the check if letter 0 or 1 is asked as often.
            const int most = std::max_element(times.begin(), times.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
            EXPECT_EQ(most, c.first[0].index());
        }
        for (const auto& [unit, n] : times) EXPECT_LE(n, kMostPerUnit) << unitKey(Unit::fromIndex(unit));
        // A unit may follow itself when the round has fewer than three units; from three on, no
        // two neighbours may be the same.
        for (std::size_t i = 1; i < round.size() && times.size() > 1; ++i)
            EXPECT_FALSE(round[i].unit == round[i - 1].unit && times.size() >= 3) << "asked twice running at " << i;
    }
}

TEST(RoundPlan, ConfusedLettersAreTheDistractors) {
    Mastery mastery;
    mastery.apply({sound(1), false, 0, 2});
    mastery.apply({sound(1), false, 0, 3});
    for (std::uint32_t seed = 0; seed < 20; ++seed)
        for (const Question& q : planRound(mastery, 0, seed)) {
            if (!(q.unit == sound(1))) continue;
            // Four options are the answer and three others, which leaves room for both letters
            // that were mixed up with letter 1.
            ASSERT_EQ(q.options.size(), 4u);
            std::set<int> letters;
            for (const Option& o : q.options) letters.insert(o.letter);
            EXPECT_TRUE(letters.count(2) && letters.count(3));
        }
}

TEST(RoundPlan, TheSameSeedGivesTheSameRound) {
    Mastery mastery;
    mastery.apply({sound(4), false, 0, 5});
    // Both rounds are planned from the same Mastery, so planning must not change it in a way that
    // alters the next round.
    const auto a = planRound(mastery, 1, 42), b = planRound(mastery, 1, 42);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].unit, b[i].unit);
        EXPECT_EQ(a[i].answer, b[i].answer);
        EXPECT_EQ(int(a[i].kind), int(b[i].kind));
    }
}

}  // namespace
}  // namespace huruf::learning
