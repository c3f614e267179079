#pragma once
// Symbol17copy114_2119: plays from frame 1 the moment it is placed and stops on frame 80.
// A click on its touch target `tn` replays frames 5 to 80. It stops no sound. (The lesson
// player's own replay clip; the activities' replay clips are the ReplayClip family.)

#include "platform/runtime/behaviour.h"

namespace huruf {

inline constexpr const char* kLessonReplayClipSymbol = "Symbol17copy114_2119";

class LessonReplayClip : public ClipBehaviour {
public:
    static constexpr int kReplayFrom = 5;
    static constexpr int kLastFrame = 80;
    void frameAction(Clip& self, int frame) override;
};

}  // namespace huruf
