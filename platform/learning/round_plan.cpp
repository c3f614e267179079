#include "platform/learning/round_plan.h"

#include <algorithm>

namespace huruf::learning {

namespace {

struct Pick {
    Unit unit;
    int copies;  // how many times it opens the round
};

// The next unit practice would bring in, or nothing when the course is done.
std::vector<Unit> newUnits(const Mastery& mastery, int wanted) {
    std::vector<Unit> found;
    for (int letter = 0; letter < kLetterCount && int(found.size()) < wanted; ++letter) {
        const Unit sound{letter, Aspect::NameAndSound};
        if (mastery.state(sound) == UnitState::New) {
            found.push_back(sound);
            continue;
        }
        const Unit vowels{letter, Aspect::ShortVowels};
        if (mastery.state(sound) == UnitState::Known && mastery.state(vowels) == UnitState::New)
            found.push_back(vowels);
    }
    return found;
}

// The units of a round, most urgent first, each with the times it is asked at least.
std::vector<Pick> choose(const Mastery& mastery, int day) {
    std::vector<Unit> weak, learning, review;
    for (int index = 0; index < kUnitCount; ++index) {
        const Unit unit = Unit::fromIndex(index);
        if (!practised(unit.aspect)) continue;
        const UnitState state = mastery.state(unit);
        if (state == UnitState::Learning) (mastery.progress(unit).box == 0 ? weak : learning).push_back(unit);
        if (state == UnitState::Known && mastery.due(unit, day)) review.push_back(unit);
    }
    // The weakest first: the larger share of wrong answers (a share, not a count, so that
    // one long-missed letter does not crowd the others out), then the lower box, then the
    // due ones.
    const auto weakness = [&](Unit a, Unit b) {
        const UnitProgress& p = mastery.progress(a);
        const UnitProgress& q = mastery.progress(b);
        const long pa = long(p.wrong) * (q.right + q.wrong), qa = long(q.wrong) * (p.right + p.wrong);
        if (pa != qa) return pa > qa;
        if (p.box != q.box) return p.box < q.box;
        return mastery.due(a, day) && !mastery.due(b, day);
    };
    std::stable_sort(weak.begin(), weak.end(), weakness);
    std::stable_sort(learning.begin(), learning.end(), weakness);

    int inPlay = 0;
    for (const auto* units : {&weak, &learning})
        for (Unit unit : *units) {
            const UnitProgress& p = mastery.progress(unit);
            if (p.right + p.wrong < kAnswersHoldingAPlace) ++inPlay;
        }
    const int wanted = weak.empty() && learning.empty() ? kWorkingSet : std::max(0, kWorkingSet - inPlay);
    std::vector<Pick> picks;
    for (Unit unit : weak) picks.push_back({unit, 2});
    for (Unit unit : newUnits(mastery, wanted)) picks.push_back({unit, 2});
    for (Unit unit : learning) picks.push_back({unit, mastery.due(unit, day) ? 2 : 1});
    for (Unit unit : review) picks.push_back({unit, 1});
    return picks;
}

// Fills the round: each pick's copies, then round the picks again, most urgent first,
// until the round is full or every unit is asked its most.
std::vector<Unit> fill(const std::vector<Pick>& picks, int size) {
    std::vector<Unit> units;
    std::vector<int> asked(picks.size(), 0);
    for (std::size_t i = 0; i < picks.size(); ++i)
        for (int c = 0; c < picks[i].copies && int(units.size()) < size; ++c, ++asked[i]) units.push_back(picks[i].unit);
    for (bool added = true; added && int(units.size()) < size;) {
        added = false;
        for (std::size_t i = 0; i < picks.size() && int(units.size()) < size; ++i) {
            if (asked[i] >= kMostPerUnit) continue;
            units.push_back(picks[i].unit);
            ++asked[i];
            added = true;
        }
    }
    return units;
}

// Orders the round so that one unit is not asked twice running where another can come
// between.
std::vector<Unit> spread(std::vector<Unit> units) {
    std::vector<Unit> out;
    while (!units.empty()) {
        auto next = units.begin();
        if (!out.empty())
            next = std::find_if(units.begin(), units.end(), [&](Unit u) { return !(u == out.back()); });
        if (next == units.end()) next = units.begin();
        out.push_back(*next);
        units.erase(next);
    }
    return out;
}

Question letterQuestion(const Mastery& mastery, Unit unit, QuestionKind kind, SeededNumbers& numbers) {
    Question question;
    question.kind = kind;
    question.unit = unit;
    std::vector<int> letters{unit.letter};
    const std::vector<int> confused = mastery.confusedWith(unit.letter);
    const int count = confused.empty() ? 3 : 4;
    // The confused letters first (two at most, so that a confusion the record has not seen
    // yet can still show), then the letters of the same shape, then any.
    for (int letter : confused)
        if (int(letters.size()) < count - 1) letters.push_back(letter);
    const auto absent = [&](int letter) { return std::find(letters.begin(), letters.end(), letter) == letters.end(); };
    for (int letter : lookAlikes(unit.letter))
        if (int(letters.size()) < count && absent(letter)) letters.push_back(letter);
    while (int(letters.size()) < count) {
        const int letter = numbers.below(kLetterCount);
        if (absent(letter)) letters.push_back(letter);
    }
    for (int letter : letters) question.options.push_back({letter, -1});
    return question;
}

Question syllableQuestion(Unit unit, SeededNumbers& numbers) {
    Question question;
    question.kind = QuestionKind::HearSyllable;
    question.unit = unit;
    question.vowel = numbers.below(kShortVowelCount);
    for (int vowel = 0; vowel < kShortVowelCount; ++vowel) question.options.push_back({unit.letter, vowel});
    return question;
}

// Moves the right option to a seeded place.
void shuffle(Question& question, const Option& right, SeededNumbers& numbers) {
    auto& options = question.options;
    for (std::size_t i = options.size(); i > 1; --i) std::swap(options[i - 1], options[std::size_t(numbers.below(int(i)))]);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].letter == right.letter && options[i].vowel == right.vowel) question.answer = int(i);
}

}  // namespace

std::string Option::text() const { return vowel < 0 ? std::string(letterText(letter)) : syllableText(letter, vowel); }

bool practised(Aspect aspect) { return aspect == Aspect::NameAndSound || aspect == Aspect::ShortVowels; }

std::uint32_t SeededNumbers::next() {
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

std::vector<Question> planRound(const Mastery& mastery, int day, std::uint32_t seed, int size) {
    SeededNumbers numbers(seed);
    std::vector<Question> round;
    int sounds = 0;
    for (Unit unit : spread(fill(choose(mastery, day), size))) {
        Question question;
        Option right{unit.letter, -1};
        if (unit.aspect == Aspect::ShortVowels) {
            question = syllableQuestion(unit, numbers);
            right.vowel = question.vowel;
        } else {
            // Hearing and pictures take turns, starting where the seed says.
            const bool picture = (sounds++ + int(seed)) % 2 == 1;
            question = letterQuestion(mastery, unit, picture ? QuestionKind::PictureFirstLetter : QuestionKind::HearLetter,
                                      numbers);
        }
        shuffle(question, right, numbers);
        round.push_back(std::move(question));
    }
    return round;
}

}  // namespace huruf::learning
