#pragma once
// RootJumpClip: once played from frame 2, its frame 3 silences everything and plays the root
// from a frame numbered within "Scene 1" but lying past that scene's end, so the root lands on
// the second frame of a later lesson scene and that lesson's first frame is not passed.

#include <span>
#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

struct RootJumpRow {
    std::string_view symbol;
    int frameOfScene1;  // counts on from the first frame of "Scene 1"
};

// The four jump clips.
std::span<const RootJumpRow> rootJumpRows();

class RootJumpClip : public ClipBehaviour {
public:
    explicit RootJumpClip(const RootJumpRow& row) : m_frame(row.frameOfScene1) {}
    void frameAction(Clip& self, int frame) override;

private:
    int m_frame;
};

}  // namespace huruf
