#pragma once
namespace huruf {
class BehaviourRegistry;
// Registers this folder's behaviour classes under their symbol names.
void registerAdsBehaviours(BehaviourRegistry& registry);
}  // namespace huruf
