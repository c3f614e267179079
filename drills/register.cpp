#include "drills/register.h"

#include "runtime/behaviour.h"

namespace huruf {

void registerDrillsBehaviours(BehaviourRegistry& registry) { (void)registry; }

}  // namespace huruf
