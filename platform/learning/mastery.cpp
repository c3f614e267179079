/*
 * Moves units between boxes as answers come in, and counts which letters are mistaken for each
 * other. The box reached sets the day a unit is next due and whether it counts as known.
 */
#include "platform/learning/mastery.h"

#include <algorithm>

namespace huruf::learning {

// A unit climbs at most one box a day, but a wrong answer drops it to box 0 at once. The drop
// leaves lastStepDay alone, so a unit that climbed and fell on day 5 cannot climb again until
// another day.
bool Mastery::apply(const UnitAnswer& answer) {
    UnitProgress& unit = m_units[std::size_t(answer.unit.index())];
    bool movedUp = false;
    if (answer.right) {
        ++unit.right;
        if (unit.lastStepDay != answer.day && unit.box < kTopBox) {
            ++unit.box;
            unit.lastStepDay = answer.day;
            movedUp = true;
        }
    } else {
        ++unit.wrong;
        unit.box = 0;
        if (answer.chosenLetter >= 0 && answer.chosenLetter != answer.unit.letter)
            restoreConfusion(answer.unit.letter, answer.chosenLetter, 1);
    }
    // Counted from the box after the move, and renewed even when a right answer moved nothing.
    unit.dueDay = answer.day + kBoxIntervalDays[std::size_t(unit.box)];
    return movedUp;
}

UnitState Mastery::state(Unit unit) const {
    const UnitProgress& p = progress(unit);
    if (!p.met()) return UnitState::New;
    return p.box >= kKnownBox ? UnitState::Known : UnitState::Learning;
}

void Mastery::restoreConfusion(int a, int b, int times) {
    if (a == b || times <= 0) return;
    // The smaller letter goes first, so 3 taken for 1 and 1 taken for 3 add to one count.
    m_confusions[{std::min(a, b), std::max(a, b)}] += times;
}

std::vector<ConfusedPair> Mastery::confusedPairs() const {
    std::vector<ConfusedPair> pairs;
    for (const auto& [letters, times] : m_confusions) pairs.push_back({letters.first, letters.second, times});
    std::stable_sort(pairs.begin(), pairs.end(), [](const ConfusedPair& a, const ConfusedPair& b) { return a.times > b.times; });
    return pairs;
}

// Keeps the order of confusedPairs, so the letter most often confused comes first.
std::vector<int> Mastery::confusedWith(int letter) const {
    std::vector<int> letters;
    for (const ConfusedPair& pair : confusedPairs()) {
        if (pair.first == letter) letters.push_back(pair.second);
        if (pair.second == letter) letters.push_back(pair.first);
    }
    return letters;
}

}  // namespace huruf::learning
