#include "lessons/scene_jump_button.h"

#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/clip.h"

namespace huruf {

void SceneJumpButton::frameAction(Clip& self, int frame) {
    if (frame != 1) return;
    self.stop();
    Clip* button = &self;
    const SceneJumpRow* row = m_row;  // rows live as long as the program
    self.at("a").bind(EventType::Click, "jump", [button, row](Event&) { moveRoot(*button, *row); });
}

void SceneJumpButton::moveRoot(Clip& self, const SceneJumpRow& row) {
    // The move usually discards this button with its scene; its memory outlives the
    // dispatch, and only the root is reached after the move.
    jump(self.root(), {.scene = row.scene,
                       .frame = row.frame,
                       .play = row.move == RootMove::PlayFrom,
                       .stopSoundsBefore = true,
                       .stopSoundsAfter = row.stopSoundsAfter});
}

}  // namespace huruf
