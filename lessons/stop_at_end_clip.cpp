/*
 * Rests on frame 1 and, when its run reaches the end frame, halts both its timeline and the
 * sounds.
 */
#include "lessons/stop_at_end_clip.h"

#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

void StopAtEndClip::frameAction(Clip& self, int frame) {
    if (frame == 1) {
        self.stop();
    } else if (frame == kEndFrame) {
        self.stop();
        // Stopping the clip halts its frames; the sounds are the runtime's and are ended
        // separately.
        self.runtime().stopAllSounds();
    }
}

}  // namespace huruf
