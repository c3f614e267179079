#pragma once
// The grown-ups' corner's second page: the switch that keeps the child's progress on the
// device, the children kept (their pictures, one to add, the one chosen to remove), export
// and import of the record as one file, and the lines that tell the grown-up what happened
// (refused files, storage full, where an export went) and what others add.

#include <array>
#include <vector>

#include "platform/host/corner_line.h"
#include "platform/host/overlay.h"
#include "platform/learning/learner_record.h"

namespace huruf {

struct KeepingFacts {
    bool canKeep = false;  // the host has a store
    bool keeping = false;
    std::vector<int> pictures;  // a child each
    int current = 0;
    bool confirmRemove = false;  // the remove button was tapped once
    std::vector<CornerLine> lines;
};

// Where the page's targets stand on a stage of `width` x `height`.
struct KeepingLayout {
    StageBox toggle;
    std::array<StageBox, learning::kMostChildren> children;
    StageBox add, remove, exportButton, importButton;
    StageBox lines;
};

KeepingLayout keepingLayout(int width, int height);

inline constexpr int kCornerLinesShown = 4;

// The page, with the corner's close button at `close` and the way back to the map at `tab`.
Overlay keepingPage(const KeepingFacts& facts, int width, int height, const StageBox& close, const StageBox& tab);

}  // namespace huruf
