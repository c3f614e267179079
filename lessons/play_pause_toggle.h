#pragma once
// PlayPauseToggle (symbol Symbol11_2659), placed as the root's x1: the narration's stop and
// replay control. Its frame is its state: frame 1 offers `a` (stop), frame 2 offers `b`
// (replay). Both buttons stand on frame 1, whose action binds them; `b` stays on frame 2
// with its handler.

#include "platform/runtime/behaviour.h"

namespace huruf {

inline constexpr const char* kPlayPauseToggleSymbol = "Symbol11_2659";

class PlayPauseToggle : public ClipBehaviour {
public:
    void frameAction(Clip& self, int frame) override;

private:
    static void stopNarration(Clip& self);
    static void replayNarration(Clip& self);
};

}  // namespace huruf
