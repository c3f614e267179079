#pragma once
// Symbol17copy5_530: idle on frame 1; a click on its touch target `a` plays it from frame 2,
// and after its last frame it wraps to frame 1 and stops there. It stops no sound.

#include "platform/runtime/behaviour.h"

namespace huruf {

inline constexpr const char* kTapToPlaySymbol = "Symbol17copy5_530";

class TapToPlayClip : public ClipBehaviour {
public:
    void frameAction(Clip& self, int frame) override;
};

}  // namespace huruf
