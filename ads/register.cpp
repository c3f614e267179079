/*
 * Ties AdBreakClip's symbol name to a factory that makes a new, separately owned instance per
 * call.
 */
#include "ads/register.h"

#include <memory>

#include "ads/ad_break_clip.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

void registerAdsBehaviours(BehaviourRegistry& registry) {
    registry.add(AdBreakClip::kSymbol, [] { return std::make_unique<AdBreakClip>(); });
}

}  // namespace huruf
