#include "app/register_all.h"
#include "runtime/behaviour.h"

namespace huruf {

void registerAppBehaviours(BehaviourRegistry& registry) { (void)registry; }

}  // namespace huruf
