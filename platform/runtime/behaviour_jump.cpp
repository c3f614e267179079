/*
 * Carries out a jump as direct calls on the target clip, each optional step guarded by its own
 * flag.
 */
#include "platform/runtime/behaviour_jump.h"

#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

void jump(Clip& target, const JumpOptions& options) {
    // Fetched before the moves, so the last stopAllSounds does not go through a clip the go-to may
    // have discarded.
    BehaviourServices& services = target.runtime();
    if (options.stopSoundsBefore) services.stopAllSounds();
    if (options.viaFrame1) target.showFrame(1);
    if (options.scene) {
        if (options.play)
            target.playFrom(options.frame, *options.scene);
        else
            target.showFrame(options.frame, *options.scene);
    } else if (options.play) {
        target.playFrom(options.frame);
    } else {
        target.showFrame(options.frame);
    }
    if (options.stopSoundsAfter) services.stopAllSounds();
}

}  // namespace huruf
