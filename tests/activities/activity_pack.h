#pragma once
// Inline packs for the activity clips: a root `HoldRoot` of two frames that stops on each
// (frame 1 holds the clips under test, frame 2 none, so showing 2 and then 1 places them
// again), and plain symbols to draw with.

#include <array>
#include <string>

#include "platform/render/renderer.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/clip.h"

namespace huruf::test {

// A pack on an 800 x 600 stage: `symbols` are extra symbol entries ("Name": {...}, ...),
// `placements` the items on the root (with "frames": [1, 1] they leave on frame 2).
// Ready-made: "Box" (a plain 40 x 40 clip), "Key" (a 40 x 40 button), the tones "beep" and "chime".
std::string activityPack(const std::string& symbols, const std::string& placements);

// The app's behaviours plus the stopping root.
const BehaviourRegistry& activityRegistry();

// The stage below `root` as the renderer draws it now; `at` gives a pixel's red, green, blue.
class DrawnStage {
public:
    DrawnStage(Clip& root, const ContentPack& pack);
    std::array<int, 3> at(int x, int y) const;

private:
    Renderer m_renderer;
};

}  // namespace huruf::test
