/*
 * Registers the drill clips from their table of rows, and the yes-no board through a factory that
 * makes a new board per call.
 */
#include "drills/register.h"

#include <memory>

#include "drills/drill_clip.h"
#include "drills/yes_no_board.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

void registerDrillsBehaviours(BehaviourRegistry& registry) {
    registry.addFamily<DrillClip>(drillRows());
    registry.add(YesNoBoard::kSymbol, [] { return std::make_unique<YesNoBoard>(); });
}

}  // namespace huruf
