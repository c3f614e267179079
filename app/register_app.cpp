/*
 * Registers RootClip and the small root-frame buttons, and lists for reporting the three field
 * names that RootClip::field answers.
 */
#include "app/register_all.h"

#include <memory>

#include "app/root_clip.h"
#include "app/root_frame_button.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

void registerAppBehaviours(BehaviourRegistry& registry) {
    registry.add(RootClip::kSymbol, [] { return std::make_unique<RootClip>(); });
    registry.reportFields({"ReadyAdOk", "FirstStart", "X"});
    registerRootFrameButtons(registry);
}

}  // namespace huruf
