#include "lessons/narration_clip.h"

#include "lessons/lesson_instances.h"
#include "platform/learning/learner_services.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

void NarrationClip::frameAction(Clip& self, int frame) {
    if (frame == 1) self.stop();
    // Not stopped here: the frames after the end frame still play, then frame 1 stops.
    if (frame == m_row.endFrame) {
        self.root().at(kToggle).showFrame(2);
        // Heard to the end: the record notes the lesson.
        if (auto* learner = self.runtime().learner()) learner->lessonHeard(m_row.symbol);
    }
}

}  // namespace huruf
