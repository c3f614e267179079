/*
 * Ties the practice symbol to a factory that makes a new PracticeRound on each call.
 */
#include "practice/register.h"

#include <memory>

#include "platform/runtime/behaviour.h"
#include "practice/practice_round.h"

namespace huruf {

void registerPracticeBehaviours(BehaviourRegistry& registry) {
    registry.add(PracticeRound::kSymbol, [] { return std::make_unique<PracticeRound>(); });
}

}  // namespace huruf
