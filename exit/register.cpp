/*
 * Binds the exit panel's symbol to a factory that makes a fresh panel, with its own tile state,
 * per call.
 */
#include "exit/register.h"

#include <memory>

#include "exit/exit_panel.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

void registerExitBehaviours(BehaviourRegistry& registry) {
    registry.add(ExitPanel::kSymbol, [] { return std::make_unique<ExitPanel>(); });
}

}  // namespace huruf
