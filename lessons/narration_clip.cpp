#include "lessons/narration_clip.h"

#include "lessons/lesson_instances.h"
#include "platform/runtime/clip.h"

namespace huruf {

void NarrationClip::frameAction(Clip& self, int frame) {
    if (frame == 1) self.stop();
    // Not stopped here: the frames after the end frame still play, then frame 1 stops.
    if (frame == m_endFrame) self.root().at(kToggle).showFrame(2);
}

}  // namespace huruf
