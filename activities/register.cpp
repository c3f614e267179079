#include "activities/register.h"

#include "runtime/behaviour.h"

namespace huruf {

void registerActivitiesBehaviours(BehaviourRegistry& registry) { (void)registry; }

}  // namespace huruf
