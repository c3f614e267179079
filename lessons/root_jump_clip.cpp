#include "lessons/root_jump_clip.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"

namespace huruf {

void RootJumpClip::frameAction(Clip& self, int frame) {
    switch (frame) {
        case 1: self.stop(); break;
        case 3:
            self.stop();
            self.runtime().stopAllSounds();
            self.root().playFrom(m_frame, "Scene 1");
            break;
        case 4:
            self.stop();
            self.runtime().stopAllSounds();
            break;
        default: break;
    }
}

}  // namespace huruf
