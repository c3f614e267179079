#pragma once
// The ad-break clip: decides on frame 2 whether an interstitial is ready, shows it on
// frame 18 and starts the cool-down, and on frame 48 asks for the next one.

#include "platform/runtime/behaviour.h"

namespace huruf {

class AdBreakClip : public ClipBehaviour {
public:
    static constexpr const char* kSymbol = "SymbolWitePcopy4_69";
    static constexpr const char* kWaitLabel = "EXitPanelWait";
    void frameAction(Clip& self, int frame) override;
};

}  // namespace huruf
