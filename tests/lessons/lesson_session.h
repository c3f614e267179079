#pragma once
// Sessions for the lesson tests: the app's behaviours plus three test clips.

#include <memory>
#include <string>

#include "support/script_session.h"

namespace huruf::test {

// The app's behaviours, plus "Probe" (writes "arrived G" to the debug log when created, G
// being the root's global frame), "Tracer" (writes "at NAME F" when created, NAME and F being
// its parent's instance name and frame) and "JumpKicker" (plays its child `j` from frame 2 when
// created, the way a lesson's second frame plays m01).
const BehaviourRegistry& lessonRegistry();

class LessonSession : public ScriptSession {
public:
    explicit LessonSession(const std::string& packJson, const BehaviourRegistry& registry = lessonRegistry())
        : ScriptSession(packJson, registry) {}
    explicit LessonSession(std::unique_ptr<ContentPack> pack, const BehaviourRegistry& registry = lessonRegistry())
        : ScriptSession(std::move(pack), registry) {}
};

}  // namespace huruf::test
