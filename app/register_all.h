#pragma once
// Every behaviour class of the app, registered by symbol name in one explicit call, so no
// registration can be dropped by the linker.

namespace huruf {

class BehaviourRegistry;

void registerAllBehaviours(BehaviourRegistry& registry);
void registerAppBehaviours(BehaviourRegistry& registry);

}  // namespace huruf
