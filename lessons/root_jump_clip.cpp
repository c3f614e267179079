/*
 * Uses a short clip as a delayed trigger: playing it through to frame 3 moves the root to the
 * lesson frame given by its table row.
 */
#include "lessons/root_jump_clip.h"

#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

void RootJumpClip::frameAction(Clip& self, int frame) {
    switch (frame) {
        case 1: self.stop(); break;
        case 3:
            // Stopped before the jump, since the root's move may discard this clip with its scene.
            self.stop();
            jump(self.root(), {.scene = "Scene 1", .frame = m_frame, .play = true, .stopSoundsBefore = true});
            break;
        // Playback halts on frame 3, so this runs when something moves the clip here directly.
        case 4:
            self.stop();
            self.runtime().stopAllSounds();
            break;
        default: break;
    }
}

}  // namespace huruf
