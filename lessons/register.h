#pragma once
namespace huruf {
class BehaviourRegistry;
// Registers this folder's behaviour classes under their symbol names.
void registerLessonsBehaviours(BehaviourRegistry& registry);
}  // namespace huruf
