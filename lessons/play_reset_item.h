#pragma once
// Symbol3copy_703: a self-contained item with a play button `a` and a reset button `b`.
// `a` runs its content from frame 3 to frame 641, which returns it to idle on frame 1.

#include "platform/runtime/behaviour.h"

namespace huruf {

inline constexpr const char* kPlayResetItemSymbol = "Symbol3copy_703";

class PlayResetItem : public ClipBehaviour {
public:
    static constexpr int kRunStart = 3;
    static constexpr int kRunEnd = 641;
    void frameAction(Clip& self, int frame) override;
};

}  // namespace huruf
