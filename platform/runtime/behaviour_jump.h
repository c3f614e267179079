#pragma once
// The one way a handler moves a clip: an optional stopAllSounds, an optional pass through
// frame 1, the go-to, and an optional stopAllSounds after it. Which of these steps a button
// takes, and in which order, is part of its behaviour, so every handler names them here
// rather than writing the steps out.

#include <optional>
#include <string_view>

namespace huruf {

class Clip;

struct JumpOptions {
    // The root only: the frame counts from that scene's first frame, on past its end.
    // Without a scene it counts within the current scene.
    std::optional<std::string_view> scene{};
    int frame = 1;
    bool play = false;              // playFrom; otherwise showFrame, which stops there
    bool stopSoundsBefore = false;
    // Shows frame 1 of the current scene first, so frame 1's action runs again and the
    // target frame's content and sounds start afresh even when it was already showing.
    bool viaFrame1 = false;
    bool stopSoundsAfter = false;
};

// Runs the steps on `target`. The go-to may discard the clip whose handler called this
// (a button leaving its scene); nothing of it is reached after the move.
void jump(Clip& target, const JumpOptions& options);

}  // namespace huruf
