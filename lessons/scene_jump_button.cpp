#include "lessons/scene_jump_button.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"

namespace huruf {

void SceneJumpButton::frameAction(Clip& self, int frame) {
    if (frame != 1) return;
    self.stop();
    Clip* button = &self;
    const SceneJumpRow* row = m_row;  // rows live as long as the program
    self.at("a").bind(EventType::Click, "jump", [button, row](Event&) { jump(*button, *row); });
}

void SceneJumpButton::jump(Clip& self, const SceneJumpRow& row) {
    // The move usually discards this button with its scene; its memory outlives the
    // dispatch, and only the runtime is reached after the move.
    BehaviourServices& runtime = self.runtime();
    Clip& root = self.root();
    runtime.stopAllSounds();
    if (row.move == RootMove::PlayFrom)
        root.playFrom(row.frame, row.scene);
    else
        root.showFrame(row.frame, row.scene);
    if (row.stopSoundsAfter) runtime.stopAllSounds();
}

}  // namespace huruf
