#include "exit/register.h"

#include "platform/runtime/behaviour.h"

namespace huruf {

void registerExitBehaviours(BehaviourRegistry& registry) { (void)registry; }

}  // namespace huruf
