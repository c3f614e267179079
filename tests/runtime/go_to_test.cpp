// Where each kind of go-to lands, and what an arrival does: removing, creating (children's
// frame 1 first), sounds and the frame action; a go-to to the showing frame does nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// Root: scenes A (1-3), B (4-5), C (6-8); child `sub` has 5 frames and no scenes.
const std::string kScenesPack = packText(R"(
    "RootClip": {"frames": 8,
        "scenes": [{"name": "A", "frames": 3}, {"name": "B", "frames": 2}, {"name": "C", "frames": 3}],
        "labels": {"mid": 4, "last": 8},
        "layers": [[{"symbol": "Sub", "name": "sub"}]]},
    "Sub": {"frames": 5, "labels": {"three": 3}})");

// Actions are keyed by frame number counted from 1, and each holds its own copy of the name and
// number, so the map can outlive the arguments.
std::map<int, LambdaBehaviour::Action> logEveryFrame(const std::string& who, int frames) {
    std::map<int, LambdaBehaviour::Action> actions;
    for (int f = 1; f <= frames; ++f)
        actions[f] = [who, f](Clip& self) { say(self, who + " " + std::to_string(f)); };
    return actions;
}

// One go-to and the full state expected after it. The frame is checked both over the whole clip
// and within its scene, so a wrong scene start shows up even when the total is right.
struct GoToCase {
    const char* name;
    const char* clip;  // "" for the root, else the child's instance name
    int from;          // the clip's frame before the go-to, reached by playFrom
    std::function<void(Clip&)> go;
    int frame;          // over the whole clip
    const char* scene;  // "" when the clip has no scenes
    int frameInScene;
    // The expected state after the go-to. The clip is playing beforehand, so true on a row that
    // warns means the failed go-to did not stop it.
    bool playing;
    bool warns;  // unknown label or scene: nothing changes
};

TEST(RuntimeGoTo, LandsWhereTheNumberingRuleSays) {
    // A number counts from the first frame of the named scene, or else of the current one, and
    // runs on into later scenes. From frame 4, the start of B, showFrame(4) lands on 4 + 4 - 1 =
    // 7, which is the second frame of C. Numbers below 1 count as 1, and results past the last
    // frame are held to it.
    const GoToCase cases[] = {
        {"number in the first scene", "", 1, [](Clip& c) { c.showFrame(2); }, 2, "A", 2, false, false},
        {"scene and number", "", 1, [](Clip& c) { c.showFrame(2, "B"); }, 5, "B", 2, false, false},
        {"number past the scene's end counts on", "", 1, [](Clip& c) { c.showFrame(3, "B"); }, 6, "C", 1, false, false},
        {"playFrom by scene far past its end", "", 1, [](Clip& c) { c.playFrom(5, "B"); }, 8, "C", 3, true, false},
        {"number alone counts in the current scene", "", 4, [](Clip& c) { c.showFrame(2); }, 5, "B", 2, false, false},
        {"number alone past the current scene", "", 4, [](Clip& c) { c.showFrame(4); }, 7, "C", 2, false, false},
        {"label", "", 1, [](Clip& c) { c.showFrame("mid"); }, 4, "B", 1, false, false},
        {"playFrom by label", "", 1, [](Clip& c) { c.playFrom("last"); }, 8, "C", 3, true, false},
        {"0 counts as 1 of the current scene", "", 7, [](Clip& c) { c.showFrame(0); }, 6, "C", 1, false, false},
        {"negative counts as 1", "", 7, [](Clip& c) { c.showFrame(-4); }, 6, "C", 1, false, false},
        {"0 in a named scene", "", 1, [](Clip& c) { c.showFrame(0, "C"); }, 6, "C", 1, false, false},
        {"past the last frame clamps", "", 1, [](Clip& c) { c.showFrame(100); }, 8, "C", 3, false, false},
        {"scene number past the last frame", "", 1, [](Clip& c) { c.playFrom(50, "B"); }, 8, "C", 3, true, false},
        {"unknown label", "", 5, [](Clip& c) { c.showFrame("nope"); }, 5, "B", 2, true, true},
        {"unknown scene", "", 5, [](Clip& c) { c.showFrame(1, "Z"); }, 5, "B", 2, true, true},
        {"plain clip: number", "sub", 1, [](Clip& c) { c.showFrame(3); }, 3, "", 3, false, false},
        {"plain clip: label", "sub", 1, [](Clip& c) { c.playFrom("three"); }, 3, "", 3, true, false},
        {"plain clip: below 1", "sub", 4, [](Clip& c) { c.showFrame(0); }, 1, "", 1, false, false},
        {"plain clip: past the end", "sub", 1, [](Clip& c) { c.showFrame(9); }, 5, "", 5, false, false},
        {"plain clip: a scene it does not have", "sub", 2, [](Clip& c) { c.showFrame(1, "A"); }, 2, "", 2, true, true},
    };
    for (const GoToCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets its own registry and session, so frames, warnings and lines from one row
        // cannot reach the next.
        BehaviourRegistry registry;
        addLambdas(registry, "RootClip", logEveryFrame("root", 8));
        addLambdas(registry, "Sub", logEveryFrame("sub", 5));
        ScriptSession h(kScenesPack, registry);
        // An empty clip name means the root, whose actions log under "root"; the child's instance
        // name is also the name its actions log.
        const std::string who = *row.clip ? row.clip : "root";
        Clip* clip = *row.clip ? h.root().child(row.clip)->asClip() : &h.root();
        // Leaves the clip playing on the starting frame. For rows that start on 1 this is a go-to
        // to the showing frame, and the clip is already playing.
        clip->playFrom(row.from);
        // Drops the lines logged by the start and by the move to the starting frame, so that only
        // the go-to under test is left to compare.
        h.takeLines();

        row.go(*clip);

        EXPECT_EQ(clip->currentFrame(), row.frame);
        EXPECT_EQ(clip->currentScene() ? clip->currentScene()->name : "", row.scene);
        EXPECT_EQ(clip->frameInScene(), row.frameInScene);
        EXPECT_EQ(clip->isPlaying(), row.playing);
        if (row.warns) {
            EXPECT_EQ(h.warnings().size(), 1u);
            // No action ran, so the showing frame was not entered a second time either.
            EXPECT_EQ(h.takeLines(), Lines{});
        } else {
            EXPECT_EQ(h.warnings(), Lines{});
            // Exactly one line: the frames jumped over do not run their actions, and the other
            // clip does not run one. Going from 1 to 8 logs "root 8" alone.
            EXPECT_EQ(h.takeLines(), Lines{"log " + who + " " + std::to_string(row.frame)});
        }
    }
}

// The failing go-to is made from a key step in a headless run, which must still end with status 0.
TEST(RuntimeGoTo, UnknownLabelWarnsOnStandardErrorOnly) {
    BehaviourRegistry registry;
    addLambdas(registry, "RootClip", {{1, [](Clip& self) {
                                           bindKeySteps(self, {{"bad", [](Clip& root) { root.showFrame("nowhere"); }}});
                                       }}});
    // Capturing has to start before the run and end right after it, or the warning would miss the
    // string searched below.
    testing::internal::CaptureStderr();
    const RunResult r = runHeadless(kScenesPack, "key bad\nstate\n", {}, registry);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, 0);
    // The single line is the answer to the state command, so the warning did not get into the
    // run's own output. The script has no tick, which keeps the root on frame 1.
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lastState("global"), "1");
    EXPECT_NE(err.find("nowhere"), std::string::npos) << err;
}

// Root frame 1 stops and binds `go`; frame 2 places `kid`, whose frame 1 has a sound.
const std::string kViaPack = packText(R"(
    "RootClip": {"frames": 3, "layers": [
        [{"symbol": "Btn", "name": "go"}],
        [{"symbol": "Kid", "name": "kid", "frames": [2, 3]}]]},
    "Kid": {"frames": 3, "sounds": [{"frame": 1, "sound": "chime"}]},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#000000"}]})",
                                      R"("chime": {"tone": {"hz": 440, "seconds": 5}})");

// Builds the actions for kViaPack around a click handler that the test supplies. The handler is
// copied into the frame 1 action and again into the binding, so the caller's function need not
// live on.
BehaviourRegistry viaRegistry(std::function<void(Clip& root)> onClick) {
    BehaviourRegistry r;
    addLambdas(r, "RootClip",
               {{1,
                 [onClick](Clip& self) {
                     say(self, "root 1");
                     self.stop();
                     Clip* root = &self;
                     // The frame 1 action runs again whenever the root comes back to frame 1, and
                     // the button stands through all frames. Binding under the same key keeps that
                     // from adding a second handler for one click.
                     self.at("go").bind(EventType::Click, "aa", [root, onClick](Event&) { onClick(*root); });
                 }},
                {2, [](Clip& self) { say(self, "root 2"); }}});
    // Each instance counts its own arrivals at frame 1: a fresh instance says 1.
    addLambdas(r, "Kid", {{1, [n = 0](Clip& self) mutable { say(self, "kid 1 visit " + std::to_string(++n)); }}});
    return r;
}

// The click goes to frame 1 and on to frame 2 within one handler, without a tick between. The
// intermediate stop still counts as a full arrival, which is what removes the old kid.
TEST(RuntimeGoTo, ViaFrameOneRecreatesContentFreshAndRestartsItsSound) {
    const auto registry = viaRegistry([](Clip& root) {
        root.showFrame(1);
        root.showFrame(2);
    });
    // The two ticks take the first kid from frame 1 to 3. After the second click no tick follows,
    // so a kid on frame 1 whose visit count is 1 again can only be a new instance.
    const RunResult r = runHeadless(kViaPack, "click go\ntick 2\nget kid\nclick go\nget kid\n", {}, registry);
    EXPECT_EQ(r.status, 0);
    const Lines expected{
        "log root 1",
        // First click: frame 1 is showing, so only the go-to to frame 2 acts.
        "log kid 1 visit 1", "log root 2", "sound start chime",
        R"(object {"name":"kid","symbol":"Kid","kind":"clip","visible":true,"x":0.0,"y":0.0,"color":[1.0,1.0,1.0,1.0,0.0,0.0,0.0,0.0],"frame":3,"frames":3,"playing":true,"label":null})",
        // Second click: frame 1 removes kid and runs its action; frame 2 makes a new kid.
        "log root 1", "log kid 1 visit 1", "log root 2", "sound start chime",
        R"(object {"name":"kid","symbol":"Kid","kind":"clip","visible":true,"x":0.0,"y":0.0,"color":[1.0,1.0,1.0,1.0,0.0,0.0,0.0,0.0],"frame":1,"frames":3,"playing":true,"label":null})",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(RuntimeGoTo, GoToTheShowingFrameChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Clip&)> first, again;
        bool playing;
    };
    // In each row the second go-to names frame 2, which is already showing, so the playing state
    // left by the first one is the state expected at the end.
    const Case cases[] = {
        {"showFrame then showFrame", [](Clip& r) { r.showFrame(2); }, [](Clip& r) { r.showFrame(2); }, false},
        {"playFrom on a stopped clip leaves it stopped", [](Clip& r) { r.showFrame(2); }, [](Clip& r) { r.playFrom(2); },
         false},
        {"showFrame on a playing clip leaves it playing", [](Clip& r) { r.playFrom(2); }, [](Clip& r) { r.showFrame(2); },
         true},
        {"by label", [](Clip& r) { r.showFrame(2); }, [](Clip& r) { r.playFrom("two"); }, false},
    };
    const std::string pack = packText(R"(
        "RootClip": {"frames": 3, "labels": {"two": 2}, "layers": [[{"symbol": "Kid", "name": "kid", "frames": [2, 2]}]]},
        "Kid": {"frames": 4, "sounds": [{"frame": 1, "sound": "chime"}]})",
                                      R"("chime": {"tone": {"hz": 440, "seconds": 0.05}})");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        BehaviourRegistry registry;
        addLambdas(registry, "RootClip",
                   {{1, [row](Clip& self) { self.stop(), bindKeySteps(self, {{"first", row.first}, {"again", row.again}}); }},
                    {2, [](Clip& self) { say(self, "root 2"); }}});
        // The kid stands on frame 2 only and logs when it is made, so a second "kid 1" line would
        // mean that it had been re-created.
        addLambdas(registry, "Kid", {{1, [](Clip& self) { say(self, "kid 1"); }}});
        const RunResult r = runHeadless(pack, "key first\nkey again\nstate\n", {}, registry);
        // The second go-to neither re-creates the kid nor runs an action nor restarts a sound.
        EXPECT_EQ(r.linesStartingWith("log "), (Lines{"log kid 1", "log root 2"}));
        // The whole list is compared, so a restarted chime would add a second start line and fail.
        EXPECT_EQ(r.linesStartingWith("sound "), Lines{"sound start chime"});
        EXPECT_EQ(r.lastState("global"), "2");
        EXPECT_EQ(r.lastState("playing"), row.playing ? "true" : "false");
    }
}

// Checks the order in which a subtree comes to life: a child's own children first, then the
// child's frame 1 action, then the next sibling, and the parent's action last.
TEST(RuntimeGoTo, NewChildrenRunTheirFrameOneFirstBottomLayerFirst) {
    const std::string pack = packText(R"(
        "RootClip": {"frames": 2, "layers": [
            [{"symbol": "Host", "name": "low"}],
            [{"symbol": "Leaf", "name": "mid1"}, {"symbol": "Leaf", "name": "mid2"}],
            [{"symbol": "Host", "name": "high", "frames": [2, 2]}]]},
        "Host": {"frames": 3, "layers": [[{"symbol": "Leaf", "name": "a"}], [{"symbol": "Leaf", "name": "b"}]]},
        "Leaf": {"frames": 2})");
    BehaviourRegistry registry;
    auto report = [](Clip& self, const std::string& what) {
        // Every child already stands on the frame and has run its frame 1.
        std::string seen;
        // Lists the children in the order the parent holds them, as name@frame. It takes every
        // child to be a clip, which holds for the symbols in this pack.
        for (const auto& c : self.children()) seen += " " + c.object->name().value_or("?") + "@" +
                                                      std::to_string(c.object->asClip()->currentFrame());
        say(self, what + " sees" + seen);
    };
    addLambdas(registry, "RootClip",
               {{1,
                 [report](Clip& self) {
                     report(self, "root 1");
                     self.stop();
                     bindKeySteps(self, {{"go", [](Clip& root) { root.showFrame(2); }}});
                 }},
                {2, [report](Clip& self) { report(self, "root 2"); }}});
    addLambdas(registry, "Host", {{1, [report](Clip& self) { report(self, "host " + *self.name()); }}});
    // The root has no instance name, so leaves placed directly on it report "root" as their
    // parent.
    addLambdas(registry, "Leaf", {{1, [](Clip& self) {
                                       say(self, "leaf " + *self.name() + " in " + self.parent()->name().value_or("root"));
                                   }}});
    // The tick moves the playing children to their frame 2; the go-to keeps them and adds `high`.
    const RunResult r = runHeadless(pack, "tick\nkey go\n", {}, registry);
    // The root stopped itself, so the tick moves only its descendants, and it logs nothing because
    // Host and Leaf have actions on frame 1 alone. The go-to then logs just the leaves of high,
    // high itself and the root; low, mid1 and mid2 are still on frame 2, so they were not made
    // again.
    const Lines expected{
        "log leaf a in low", "log leaf b in low", "log host low sees a@1 b@1",
        "log leaf mid1 in root", "log leaf mid2 in root",
        "log root 1 sees low@1 mid1@1 mid2@1",
        "log leaf a in high", "log leaf b in high", "log host high sees a@1 b@1",
        "log root 2 sees low@2 mid1@2 mid2@2 high@1",
    };
    EXPECT_EQ(r.lines, expected);
}

// A child's frame 1 action moves its parent while the parent is arriving: the nested go-to
// stands, the parent's own action and sound for the frame it left never run, and later
// siblings of the first arrival are not created by it.
TEST(RuntimeGoTo, ChildFrameOneMovingItsParentStands) {
    struct Case {
        const char* name;
        const char* jumperSpan;
        const char* otherSpan;
        // The log lines in order, with the one expected sound line last; the checks below split it
        // off.
        Lines expected;
    };
    // The jump runs to its end inside the jumper's action, so "root 3" comes before "jumper
    // after". With spans of [2, 2] the other clip is never made. With [2, 3] the arrival at frame
    // 3 makes it, and the interrupted arrival at frame 2 does not make it a second time.
    const Case cases[] = {
        {"to a frame without the child", "[2, 2]", "[2, 2]",
         {"log jumper 1", "log root 3", "log jumper after", "sound start three"}},
        {"to a frame that keeps the child", "[2, 3]", "[2, 3]",
         {"log jumper 1", "log other 1", "log root 3", "log jumper after", "sound start three"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string pack = packText(std::string(R"(
            "RootClip": {"frames": 3,
                "sounds": [{"frame": 2, "sound": "two"}, {"frame": 3, "sound": "three"}],
                "layers": [[{"symbol": "Jumper", "name": "j", "frames": )") + row.jumperSpan + R"(}],
                           [{"symbol": "Other", "name": "o", "frames": )" + row.otherSpan + R"(}]]},
            "Jumper": {"frames": 1},
            "Other": {"frames": 1})",
                                          R"("two": {"tone": {"hz": 440, "seconds": 1}},
                                             "three": {"tone": {"hz": 550, "seconds": 1}})");
        BehaviourRegistry registry;
        addLambdas(registry, "RootClip",
                   {{1, [](Clip& self) { self.stop(), bindKeySteps(self, {{"go", [](Clip& r) { r.showFrame(2); }}}); }},
                    {2, [](Clip& self) { say(self, "root 2"); }},
                    {3, [](Clip& self) { say(self, "root 3"); }}});
        addLambdas(registry, "Jumper", {{1, [](Clip& self) {
                                             say(self, "jumper 1");
                                             // The parent is still arriving at frame 2 here, and
                                             // this call completes a whole arrival at frame 3
                                             // before it returns.
                                             self.parent()->showFrame(3);
                                             // In the first row the parent has already removed
                                             // this clip, yet its action runs on and still uses
                                             // self, so the object has to last until the action
                                             // returns.
                                             say(self, "jumper after");
                                         }}});
        addLambdas(registry, "Other", {{1, [](Clip& self) { say(self, "other 1"); }}});
        const RunResult r = runHeadless(pack, "key go\nstate\n", {}, registry);
        // Log and sound lines are compared separately, so this test does not fix the order between
        // the two kinds.
        EXPECT_EQ(r.linesStartingWith("log "), Lines(row.expected.begin(), row.expected.end() - 1));
        EXPECT_EQ(r.linesStartingWith("sound "), Lines{row.expected.back()});
        EXPECT_EQ(r.lastState("global"), "3");
        // Frame 2's sound would show here too if the interrupted arrival had gone on to start it.
        EXPECT_EQ(r.lastState("sounds"), R"(["three"])");
    }
}

// The child's frame 1 action sends its parent back to the frame it was leaving: that frame's
// children stand again, made anew, and the arriving frame's are gone.
TEST(RuntimeGoTo, ChildFrameOneSendingItsParentBackRestoresThatFrame) {
    const std::string pack = packText(R"(
        "RootClip": {"frames": 2, "layers": [[{"symbol": "Stay", "name": "s", "frames": [1, 1]}],
                                             [{"symbol": "Jumper", "name": "j", "frames": [2, 2]}]]},
        "Stay": {"frames": 1},
        "Jumper": {"frames": 1})");
    BehaviourRegistry registry;
    // Stopping keeps the root on frame 1 until the key step sends it to 2. The way back is a real
    // arrival, so this action runs again then.
    addLambdas(registry, "RootClip",
               {{1, [](Clip& self) { self.stop(), bindKeySteps(self, {{"go", [](Clip& r) { r.showFrame(2); }}}); }}});
    addLambdas(registry, "Stay", {{1, [](Clip& self) { say(self, "stay 1"); }}});
    // Runs while the root is still arriving at frame 2, after frame 1's child has been removed, so
    // the return has to make that child again.
    addLambdas(registry, "Jumper", {{1, [](Clip& self) { say(self, "jumper 1"), self.parent()->showFrame(1); }}});
    // The second round repeats the first to show that the root is left able to make the same trip
    // again. Each round logs one "jumper 1" and one "stay 1", and afterwards no object is found at
    // j.
    const RunResult r = runHeadless(pack, "key go\nget j\nkey go\nget j\n", {}, registry);
    const Lines expected{"log stay 1", "log jumper 1", "log stay 1", "error no object at j",
                         "log jumper 1", "log stay 1", "error no object at j"};
    EXPECT_EQ(r.lines, expected);
}

}  // namespace
}  // namespace huruf::test
