#pragma once
// `SayAgainButton`: the speaker button beside a screen's title, a drill's question or a
// board's prompt, which says it again. One symbol holds every instruction the content has:
// frame 1 is the button at rest, and each instruction stands on a frame of its own, with its
// voice, under a label. An instance says the instruction whose label is its own instance
// name, so each screen places the same symbol under the name of what it says.
//
// Frame 1 stops the clip and binds the click of its button `a`. A click stops every sound
// (so the child hears one voice, not the screen's first one under it), then shows the
// instance's label via frame 1, so the voice starts from its beginning even when that frame
// was already showing. The clip says nothing when it is placed: the screen's own frame sound
// speaks as it opens, and a drill's answer frames, which pass through frame 1, would
// otherwise say the question again over the answer.

#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

class SayAgainButton : public ClipBehaviour {
public:
    static constexpr std::string_view kSymbol = "SayAgainButton";
    static constexpr std::string_view kButton = "a";
    void frameAction(Clip& self, int frame) override;
};

}  // namespace huruf
