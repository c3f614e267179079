#pragma once
// `SaidWhenShown`: a clip of our own placed inside a panel that another class shows and
// hides (the exit panel), which says the panel's instruction each time it comes into view,
// for a child who cannot read it. One symbol holds every such instruction, as the speaker
// button's does: frames 1 and 2 watch, and each instruction stands on a frame of its own,
// with its voice, under a label that is also the instance name of the clip that says it.
//
// The clip plays: frame 2 goes back to frame 1 at once, so frame 1's action runs every frame
// and looks whether the clip's panel has come into view since it last looked. When it has,
// the clip stops every sound (one voice at a time) and plays on from its instruction's frame,
// whose voice starts; the frame after it leads back to frame 1. Placed while its panel is
// hidden, the clip says nothing.

#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

class SaidWhenShown : public ClipBehaviour {
public:
    static constexpr std::string_view kSymbol = "SaidWhenShown";
    void frameAction(Clip& self, int frame) override;

private:
    bool m_shown = false;
};

}  // namespace huruf
