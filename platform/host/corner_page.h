#pragma once
// The grown-ups' corner as a page over the stage: what the learner record knows of the
// child now showing, in Arabic with English beneath. A map of mastery (the 28 letters as
// rows, their aspects as columns: not met, learning, known), the pairs of letters the child
// mixes up most, minutes of practice a day over the last two weeks, and the children kept.
// The same facts, as data, are what the driver prints.

#include <string>
#include <vector>

#include "platform/host/overlay.h"
#include "platform/learning/learner_record.h"

namespace huruf {

struct CornerFacts {
    // A row a letter: its text, then a state a column ('-' not met, 'l' learning, 'k' known).
    std::vector<std::string> map;
    struct Pair {
        std::string first, second;
        int times = 0;
    };
    std::vector<Pair> confusions;  // most first, at most kCornerPairs
    std::vector<int> minutes;      // a day each, in minutes begun, the oldest first, today last
    int children = 0;
    int current = 0;
    std::vector<int> pictures;  // the picture of each child
};

inline constexpr int kCornerPairs = 5;
inline constexpr int kCornerDays = 14;

CornerFacts cornerFacts(const learning::LearnerRecord& record);

// The page, `stageWidth` x `stageHeight`, with its close button at `close` and the way to
// the keeping side at `tab`.
Overlay cornerPage(const CornerFacts& facts, int stageWidth, int stageHeight, const StageBox& close, const StageBox& tab);

}  // namespace huruf
