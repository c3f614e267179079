#include "exit/register.h"

#include "runtime/behaviour.h"

namespace huruf {

void registerExitBehaviours(BehaviourRegistry& registry) { (void)registry; }

}  // namespace huruf
