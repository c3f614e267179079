/*
 * Waits on frame 1 for a click, then plays from frame 2 so that frame 1's stop does not end the
 * run at once.
 */
#include "lessons/tap_to_play_clip.h"

#include "platform/runtime/clip.h"

namespace huruf {

void TapToPlayClip::frameAction(Clip& self, int frame) {
    if (frame != 1) return;
    self.stop();
    Clip* clip = &self;
    self.at("a").bind(EventType::Click, "play", [clip](Event&) { clip->playFrom(2); });
}

}  // namespace huruf
