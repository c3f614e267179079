#pragma once
// What the letter clips and the replay clips share: a named tap target bound on frame 1, a
// tap that plays the clip again from a replay frame, and an end frame whose action ends the
// play. The kinds differ only in the data below.

#include <string_view>

namespace huruf {

class Clip;

enum class EndStep {
    None,        // nothing: the clip plays on to its last frame and wraps to frame 1
    Stop,        // stop on the end frame
    ShowFrame1,  // show frame 1 and wait there
};

struct TapReplayKind {
    std::string_view tapTarget;  // the child whose click replays the clip
    bool waitsOnFrame1;          // frame 1 stops the clip (otherwise it plays when placed)
    bool throughFrame1;          // a tap shows frame 1 first, so later frames start afresh
    int replayFrame;             // the frame a tap plays from
    bool showsReplayFrame;       // a tap only shows the replay frame, whose action plays on
    EndStep end;
};

// Runs the frame action of `frame` for a clip of `kind` ending on `endFrame` (0: none).
void tapReplayFrameAction(Clip& self, int frame, const TapReplayKind& kind, int endFrame);

// What a tap on the target does.
void tapReplay(Clip& self, const TapReplayKind& kind);

}  // namespace huruf
