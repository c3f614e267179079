#pragma once
// `SaidWhenShown`: a clip of our own placed inside a panel that another class shows and
// hides (the exit panel), which says the panel's instruction each time it comes into view,
// for a child who cannot read it. One symbol holds every such instruction, as the speaker
// button's does: frame 1 rests, frame 2 waits, frame 3 looks, and each instruction stands
// on a frame of its own, with its voice, under a label that is also the instance name of the
// clip that says it.
//
// A panel comes into view only on a tap or a key, so the clip rests stopped on frame 1 (an
// idle screen runs no frames) and listens: every pointer event, which bubbles up to the root,
// and every key. Then it plays from frame 2, so that it looks on the next frame, after every
// handler of the event has run. When its panel has come into view since it last looked, it
// stops every sound (one voice at a time) and plays its instruction's frame, whose voice
// starts; any other frame leads back to frame 1. Placed, it says nothing.
//
// The handlers on the root and the keys find the clip again by its path of instance names
// each time, so a clip that is gone leaves nothing that points at it.

#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

class SaidWhenShown : public ClipBehaviour {
public:
    static constexpr std::string_view kSymbol = "SaidWhenShown";
    void frameAction(Clip& self, int frame) override;

    static constexpr int kRestFrame = 1, kWaitFrame = 2, kLookFrame = 3;

private:
    void listen(Clip& self);

    bool m_shown = false;
};

}  // namespace huruf
