#pragma once
// Mastery and review: each unit's state from its answers, and a Leitner schedule for when
// it comes back. Boxes 0..5: a right answer moves a unit one box up, at most once a day, so
// three right answers on separate days make it known (box 3); a wrong answer puts it back
// in box 0, due again at once (the same round and the next). A box is due again after
// its interval in days. Host-free: days come from whoever calls.

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/learning/course_unit.h"

namespace huruf::learning {

enum class UnitState { New, Learning, Known };

inline constexpr int kKnownBox = 3;
inline constexpr int kTopBox = 5;
// Days until a unit in each box is due again.
inline constexpr std::array<int, kTopBox + 1> kBoxIntervalDays{0, 1, 2, 4, 8, 16};

struct UnitProgress {
    int box = 0;
    int right = 0;
    int wrong = 0;
    int lastStepDay = -1;  // the day its last right answer moved it up
    int dueDay = 0;
    bool met() const { return right + wrong > 0; }
};

// One answer as mastery sees it: the unit asked and, for a letter tapped in place of the
// asked one, the letter chosen (a confusion).
struct UnitAnswer {
    Unit unit;
    bool right = false;
    int day = 0;
    int chosenLetter = -1;  // -1: not a letter, or the right one
};

// Two letters the child mixed up, in either direction, and how often.
struct ConfusedPair {
    int first = 0;  // the lower letter index
    int second = 0;
    int times = 0;
};

class Mastery {
public:
    // Applies an answer; true when it moved the unit up a box.
    bool apply(const UnitAnswer& answer);

    UnitState state(Unit unit) const;
    const UnitProgress& progress(Unit unit) const { return m_units[std::size_t(unit.index())]; }
    bool due(Unit unit, int day) const { return progress(unit).dueDay <= day; }
    // Pairs by how often they were mixed up, most first (ties: alphabet order).
    std::vector<ConfusedPair> confusedPairs() const;
    // The letters most often mixed up with `letter`, most first.
    std::vector<int> confusedWith(int letter) const;

    // For reading a kept record back.
    void restore(Unit unit, const UnitProgress& progress) { m_units[std::size_t(unit.index())] = progress; }
    void restoreConfusion(int a, int b, int times);

private:
    std::array<UnitProgress, kUnitCount> m_units{};
    std::map<std::pair<int, int>, int> m_confusions;
};

}  // namespace huruf::learning
