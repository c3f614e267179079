#pragma once
namespace huruf {
class BehaviourRegistry;
// Registers this folder's behaviour classes under their symbol names.
void registerTracingBehaviours(BehaviourRegistry& registry);
}  // namespace huruf
