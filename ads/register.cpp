#include "ads/register.h"

#include "runtime/behaviour.h"

namespace huruf {

void registerAdsBehaviours(BehaviourRegistry& registry) { (void)registry; }

}  // namespace huruf
