/*
 * Connects the lesson symbols to the behaviours that drive them. Classes that serve a single
 * symbol are added with a factory, while classes that serve many are added as a family, built from
 * one table row per symbol. A new symbol of an existing family therefore needs a table row and no
 * change here.
 */
#include "lessons/register.h"

#include <memory>

#include "lessons/narration_clip.h"
#include "lessons/play_pause_toggle.h"
#include "lessons/play_reset_item.h"
#include "lessons/lesson_replay_clip.h"
#include "lessons/root_jump_clip.h"
#include "lessons/scene_jump_button.h"
#include "lessons/stop_at_end_clip.h"
#include "lessons/tap_item_clip.h"
#include "lessons/tap_to_play_clip.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

void registerLessonsBehaviours(BehaviourRegistry& registry) {
    registry.addFamily<NarrationClip>(narrationRows());
    registry.add(kPlayPauseToggleSymbol, [] { return std::make_unique<PlayPauseToggle>(); });
    registry.addFamily<TapItemClip>(tapItemRows());
    registry.addFamily<RootJumpClip>(rootJumpRows());
    registry.add(kStopAtEndSymbol, [] { return std::make_unique<StopAtEndClip>(); });
    registry.add(kPlayResetItemSymbol, [] { return std::make_unique<PlayResetItem>(); });
    // SceneJumpButton keeps a pointer to its row, so the row it is built from must be the table's
    // own element and not a temporary copy.
    registry.addFamily<SceneJumpButton>(sceneJumpRows());
    registry.add(kLessonReplayClipSymbol, [] { return std::make_unique<LessonReplayClip>(); });
    registry.add(kTapToPlaySymbol, [] { return std::make_unique<TapToPlayClip>(); });
}

}  // namespace huruf
