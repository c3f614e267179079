/*
 * Drives a replayable clip: frame 1 binds the tap, the tap restarts play, and the end frame
 * finishes it.
 */
#include "activities/tap_replay.h"

#include "platform/runtime/clip.h"

namespace huruf {

void tapReplayFrameAction(Clip& self, int frame, const TapReplayKind& kind, int endFrame) {
    if (frame == 1) {
        if (kind.waitsOnFrame1) self.stop();
        Clip* clip = &self;
        // Outlives this call inside the handler, so `kind` must not be a temporary.
        const TapReplayKind* k = &kind;
        self.at(kind.tapTarget).bind(EventType::Click, "replay", [clip, k](Event&) { tapReplay(*clip, *k); });
    }
    if (kind.showsReplayFrame && frame == kind.replayFrame) self.play();
    // An `endFrame` of 0 matches no frame, so the clip just plays on.
    if (endFrame > 1 && frame == endFrame) {
        switch (kind.end) {
        case EndStep::None: break;
        case EndStep::Stop: self.stop(); break;
        case EndStep::ShowFrame1: self.showFrame(1); break;
        }
    }
}

void tapReplay(Clip& self, const TapReplayKind& kind) {
    if (kind.showsReplayFrame) {
        self.showFrame(kind.replayFrame);
        return;
    }
    // Frame 1 comes first, then the jump; reversed, play would start from 1.
    if (kind.throughFrame1) self.playFrom(1);
    self.playFrom(kind.replayFrame);
}

}  // namespace huruf
