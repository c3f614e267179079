#include "lessons/lesson_replay_clip.h"

#include "platform/runtime/clip.h"

namespace huruf {

void LessonReplayClip::frameAction(Clip& self, int frame) {
    if (frame == 1) {
        // No stop: the clip runs as soon as it is placed.
        Clip* clip = &self;
        self.at("tn").bind(EventType::Click, "replay", [clip](Event&) {
            clip->playFrom(1);
            clip->playFrom(kReplayFrom);
        });
    } else if (frame == kLastFrame) {
        self.stop();
    }
}

}  // namespace huruf
