/*
 * Extends the app's behaviours with three small test clips that act on their first frame. The
 * registry is built on the first call and shared by later ones.
 */
#include "lesson_session.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"
#include "support/test_pack.h"

namespace huruf::test {

const BehaviourRegistry& lessonRegistry() {
    static const BehaviourRegistry registry = [] {
        BehaviourRegistry r = appRegistry();
        addLambdas(r, "Probe", {{1, [](Clip& self) {
                                     self.runtime().log().write("arrived " + std::to_string(self.root().currentFrame()));
                                 }}});
        // Tracer has to stand inside another clip, because its handler dereferences the parent; a
        // host without a name is written as "?".
        addLambdas(r, "Tracer", {{1, [](Clip& self) {
                                      const Clip& host = *self.parent();
                                      self.runtime().log().write("at " + host.name().value_or("?") + " " +
                                                                 std::to_string(host.currentFrame()));
                                  }}});
        addLambdas(r, "JumpKicker", {{1, [](Clip& self) { self.at("j").playFrom(2); }}});
        return r;
    }();
    return registry;
}

}  // namespace huruf::test
