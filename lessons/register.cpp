#include "lessons/register.h"

#include "runtime/behaviour.h"

namespace huruf {

void registerLessonsBehaviours(BehaviourRegistry& registry) { (void)registry; }

}  // namespace huruf
