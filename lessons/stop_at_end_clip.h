#pragma once
// Symbol90copy2_8: idle on frame 1; once played, its frame 105 stops it and silences every
// sound. It addresses nothing outside itself.

#include "platform/runtime/behaviour.h"

namespace huruf {

inline constexpr const char* kStopAtEndSymbol = "Symbol90copy2_8";

class StopAtEndClip : public ClipBehaviour {
public:
    static constexpr int kEndFrame = 105;
    void frameAction(Clip& self, int frame) override;
};

}  // namespace huruf
