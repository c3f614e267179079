// The frame loop's advance: which clips move at a tick, wrapping, single-frame clips.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// `solo` has one frame; `late` (3 frames) stands on the root's frames 2 to 4.
const std::string kPlayingPack = packText(R"(
    "RootClip": {"frames": 4, "layers": [
        [{"symbol": "Solo", "name": "solo"}],
        [{"symbol": "Late", "name": "late", "frames": [2, 4]}]]},
    "Solo": {"frames": 1},
    "Late": {"frames": 3})");

// Every frame action says where it is; `rootFrame3` is an extra step of the root's frame 3.
BehaviourRegistry playingRegistry(std::function<void(Clip&)> rootFrame3 = {}) {
    BehaviourRegistry r;
    std::map<int, LambdaBehaviour::Action> root;
    for (int f = 1; f <= 4; ++f)
        root[f] = [f, rootFrame3](Clip& self) {
            say(self, "root " + std::to_string(f));
            if (f == 1) bindKeySteps(self, {{"late3", [](Clip& root) { root.at("late").playFrom(3); }}});
            if (f == 3 && rootFrame3) rootFrame3(self);
        };
    addLambdas(r, "RootClip", root);
    addLambdas(r, "Solo", {{1, [](Clip& self) { say(self, "solo 1"); }}});
    std::map<int, LambdaBehaviour::Action> late;
    for (int f = 1; f <= 3; ++f) late[f] = [f](Clip& self) { say(self, "late " + std::to_string(f)); };
    addLambdas(r, "Late", late);
    return r;
}

TEST(RuntimePlaying, AdvanceMovesOnlyClipsThatDidNotMoveInTheTick) {
    struct Case {
        const char* name;
        std::function<void(Clip&)> rootFrame3;
        const char* script;
        Lines expected;
    };
    const Case cases[] = {
        {"created in a tick shows its frame 1 for the whole tick; wrap-around; single frame stays",
         {},
         "tick 5",
         {"log solo 1", "log root 1",
          "log late 1", "log root 2",  // tick 1: late is created, after the root in the walk
          "log root 3", "log late 2",  // tick 2
          "log root 4", "log late 3",  // tick 3
          "log root 1",                // tick 4: the root wraps to 1, discarding late
          "log late 1", "log root 2"}},  // tick 5: a new late
        {"moved by a go-to earlier in the tick does not advance again",
         [](Clip& self) { self.at("late").playFrom(3); },
         "tick 3",
         {"log solo 1", "log root 1", "log late 1", "log root 2",
          "log root 3", "log late 3",   // tick 2: the root's frame 3 moves late; the walk skips it
          "log root 4", "log late 1"}},  // tick 3: late wraps from its last frame
        {"moved by an input event between ticks advances at the next tick",
         {},
         "tick\nkey late3\ntick",
         {"log solo 1", "log root 1", "log late 1", "log root 2",
          "log late 3",                  // the key
          "log root 3", "log late 1"}},  // the next tick moves it on
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const RunResult r = runHeadless(kPlayingPack, row.script, {}, playingRegistry(row.rootFrame3));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.lines, row.expected);
    }
}

TEST(RuntimePlaying, StoppedAndInvisibleClips) {
    // A stopped clip stays; an invisible one plays on; play() resumes at the next tick.
    ScriptSession h(packText(R"(
        "RootClip": {"frames": 1, "layers": [[{"symbol": "Late", "name": "a"}, {"symbol": "Late", "name": "b", "visible": false}]]},
        "Late": {"frames": 3})"));
    Runtime& rt = h.runtime();
    Clip& a = *h.root().child("a")->asClip();
    Clip& b = *h.root().child("b")->asClip();
    a.stop();
    h.tick(2);
    EXPECT_EQ(a.currentFrame(), 1);
    EXPECT_EQ(b.currentFrame(), 3);
    a.play();
    EXPECT_EQ(a.currentFrame(), 1);
    h.tick();
    EXPECT_EQ(a.currentFrame(), 2);
    EXPECT_EQ(b.currentFrame(), 1);
    EXPECT_EQ(rt.ticks(), 3);
}

TEST(RuntimePlaying, AdvanceFollowsTheTreeAsItChangesBetweenTicks) {
    // The root stays on its frame 1 or 2; `late` stands on frame 2 only. Every change of the
    // tree between ticks (a go-to creating or discarding clips, a clip added by code) shows
    // at the next tick's walk, and a discarded clip is never visited again.
    ScriptSession h(packText(R"(
        "RootClip": {"frames": 2, "layers": [[{"symbol": "Late", "name": "late", "frames": [2, 2]}]]},
        "Late": {"frames": 3})"));
    Runtime& rt = h.runtime();
    Clip& root = h.root();
    root.stop();
    h.tick();
    root.showFrame(2);
    h.tick();
    ASSERT_NE(root.child("late"), nullptr);
    EXPECT_EQ(root.child("late")->asClip()->currentFrame(), 2);
    root.showFrame(1);
    EXPECT_EQ(root.child("late"), nullptr);
    h.tick(2);
    root.showFrame(2);
    h.tick();
    EXPECT_EQ(root.child("late")->asClip()->currentFrame(), 2);

    auto made = std::make_unique<Clip>(rt, rt.pack().symbol("Late"), nullptr);
    Clip& added = static_cast<Clip&>(root.addChild(std::move(made)));
    h.tick(2);
    EXPECT_EQ(added.currentFrame(), 2);
    EXPECT_EQ(root.child("late")->asClip()->currentFrame(), 1);

    // Children added by code stay on every frame, in a clip that places nothing as in one
    // whose placements come and go.
    added.addChild(std::make_unique<Clip>(rt, rt.pack().symbol("Late"), nullptr));
    h.tick(4);
    EXPECT_EQ(added.children().size(), 1u);
    EXPECT_EQ(root.children().size(), 2u);
    root.showFrame(1);
    EXPECT_EQ(root.children().size(), 1u);
    EXPECT_EQ(root.children()[0].object.get(), &added);
}

}  // namespace
}  // namespace huruf::test
