#pragma once
// One frame as a host shows it: what to draw, and how the pointer looks over it.

#include "platform/host/overlay.h"
#include "platform/host/pointer_state.h"

namespace huruf {

class DisplayList;

// One frame as the host shows it.
struct FrameView {
    const DisplayList* list = nullptr;  // the stage's items, bottom first
    ButtonStates buttons;               // the buttons to draw in their over or down state
    Overlay overlay;                    // drawn over the stage, bottom first
    bool handCursor = false;            // the pointer shows the hand
};

}  // namespace huruf
