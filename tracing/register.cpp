/*
 * Adds the letter-writing behaviour to the registry under its symbol name, with a factory that
 * makes a new instance.
 */
#include "tracing/register.h"

#include <memory>
#include <string>

#include "platform/runtime/behaviour.h"
#include "tracing/letter_tracing.h"

namespace huruf {

void registerTracingBehaviours(BehaviourRegistry& registry) {
    registry.add(std::string(tracing::LetterTracing::kSymbol), [] { return std::make_unique<tracing::LetterTracing>(); });
}

}  // namespace huruf
