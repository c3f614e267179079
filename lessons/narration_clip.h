#pragma once
// NarrationClip: a lesson's narration, placed as the root's m01. Frame 1 is idle; the
// narration runs from frame 2, and its end frame switches the toggle x1 to replay while the
// clip plays on to its last frame and wraps to frame 1, where it stops.

#include <span>
#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

struct NarrationRow {
    std::string_view symbol;
    int endFrame;
};

// The fifty narration classes.
std::span<const NarrationRow> narrationRows();

class NarrationClip : public ClipBehaviour {
public:
    explicit NarrationClip(const NarrationRow& row) : m_row(row) {}
    void frameAction(Clip& self, int frame) override;

private:
    const NarrationRow& m_row;
};

}  // namespace huruf
