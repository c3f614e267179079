/*
 * Fills the caller's registry by handing it to each folder's register function in turn.
 */
#include "app/register_all.h"

#include "activities/register.h"
#include "ads/register.h"
#include "drills/register.h"
#include "exit/register.h"
#include "lessons/register.h"
#include "platform/runtime/behaviour.h"
#include "practice/register.h"
#include "tracing/register.h"

namespace huruf {

void registerAllBehaviours(BehaviourRegistry& registry) {
    // Declared in app/register_all.h itself, so no separate include brings it in.
    registerAppBehaviours(registry);
    registerAdsBehaviours(registry);
    registerExitBehaviours(registry);
    registerLessonsBehaviours(registry);
    registerDrillsBehaviours(registry);
    registerActivitiesBehaviours(registry);
    registerPracticeBehaviours(registry);
    // A new folder needs its call added here too; including its header registers nothing.
    registerTracingBehaviours(registry);
}

}  // namespace huruf
