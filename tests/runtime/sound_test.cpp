// Sounds placed on frames: they start at the end of the dispatch that queued them, restart
// on re-arrival, outlive their clip, end after their length, and stopAllSounds counts them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// The root stays at frame 1 until a key moves it. Frame 2 has `two`, frame 3 `three`;
// `singer` (root frame 2 only) sings `sung` on its frame 1; `item` (frame 4) has `own` on
// its frame 2, whose action stops all sounds.
const std::string kSoundPack = packText(R"(
    "RootClip": {"frames": 4,
        "sounds": [{"frame": 2, "sound": "two"}, {"frame": 3, "sound": "three"}],
        "layers": [[{"symbol": "Singer", "name": "singer", "frames": [2, 2]},
                    {"symbol": "Item", "name": "item", "frames": [4, 4]}]]},
    "Singer": {"frames": 1, "sounds": [{"frame": 1, "sound": "sung"}]},
    "Item": {"frames": 2, "sounds": [{"frame": 2, "sound": "own"}]})",
                                        R"("two": {"tone": {"hz": 440, "seconds": 2}},
                                           "three": {"tone": {"hz": 550, "seconds": 2}},
                                           "sung": {"tone": {"hz": 660, "seconds": 2}},
                                           "own": {"tone": {"hz": 770, "seconds": 0.5}})");

// The root's frame 1 action stops the root and binds the key steps, so in these scripts root
// frames change only when a `key` line runs a step. Each test run calls this again and starts from
// a registry of its own.
BehaviourRegistry soundRegistry() {
    BehaviourRegistry r;
    addLambdas(r, "RootClip",
               {{1, [](Clip& self) {
                     self.stop();
                     // Both calls of a two-call step run in one dispatch, and that is what the
                     // steps test: `pass2` leaves frame 2 before its queued sounds can start, and
                     // `go2stop` calls stopAllSounds while they are still queued.
                     bindKeySteps(self, {
                                            {"go2", [](Clip& root) { root.showFrame(2); }},
                                            {"go3", [](Clip& root) { root.showFrame(3); }},
                                            {"go4", [](Clip& root) { root.showFrame(4); }},
                                            {"via2", [](Clip& root) { root.showFrame(1), root.showFrame(2); }},
                                            {"go2stop", [](Clip& root) { root.showFrame(2), root.runtime().stopAllSounds(); }},
                                            {"pass2", [](Clip& root) { root.showFrame(2), root.showFrame(3); }},
                                            {"stop", [](Clip& root) { root.runtime().stopAllSounds(); }},
                                        });
                 }}});
    // The item arrives on frame 2 by a tick, not by a key. Its action runs before `own` starts, so
    // the stop counts 0 sounds and `own` still plays. Stopping the item there keeps later ticks
    // from moving it on.
    addLambdas(r, "Item", {{2, [](Clip& self) { self.runtime().stopAllSounds(), self.stop(); }}});
    return r;
}

TEST(RuntimeSounds, StartAtTheEndOfTheDispatch) {
    struct Case {
        const char* name;
        const char* script;
        // All of them in the order written, starts and stop-alls together; the number after
        // `stop-all` is how many sounds were playing at that moment.
        Lines sounds;        // the `sound` lines
        // JSON text, compared as a string, so the order of the sounds matters too: the one started
        // longest ago comes first.
        const char* playing;  // the last state's `sounds`
    };
    // Two rows need working out. On re-arrival `two` belongs to the root, so it restarts and moves
    // to the end, while the new singer's `sung` is a separate sound beside the old one: sung,
    // three, sung, two. In the last row `sung` and `two` start at 0 ms and last 2 s, so they are
    // gone by the state at 2000 ms; `three` started at 1000 ms and plays on.
    const Case cases[] = {
        {"a stopAllSounds after the go-to does not silence the new frame", "key go2stop\nstate",
         {"sound stop-all 0", "sound start sung", "sound start two"}, R"(["sung","two"])"},
        {"stopAllSounds counts only sounds playing", "key go2\nkey stop\nkey stop\nstate",
         {"sound start sung", "sound start two", "sound stop-all 2", "sound stop-all 0"}, "[]"},
        {"a frame left in the same dispatch starts no sound", "key pass2\nstate", {"sound start three"}, R"(["three"])"},
        {"re-arrival restarts the sound, moving it to the end", "key go2\nkey go3\nkey via2\nstate",
         {"sound start sung", "sound start two", "sound start three", "sound start sung", "sound start two"},
         R"(["sung","three","sung","two"])"},
        {"a sound outlives its clip", "key go2\nkey go3\nget singer\nstate",
         {"sound start sung", "sound start two", "sound start three"}, R"(["sung","two","three"])"},
        {"an item's own sound survives its frame's stopAllSounds", "key go4\ntick\nstate",
         {"sound stop-all 0", "sound start own"}, R"(["own"])"},
        {"sounds end at the end of their own length", "key go2\nwait 1\nkey go3\nwait 1\nstate",
         {"sound start sung", "sound start two", "sound start three"}, R"(["three"])"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const RunResult r = runHeadless(kSoundPack, row.script, {}, soundRegistry());
        // Comparing the whole list also fails on an extra start, such as `two` in the `pass2` row.
        EXPECT_EQ(r.linesStartingWith("sound "), row.sounds);
        EXPECT_EQ(r.lastState("sounds"), row.playing);
    }
}

// Checks both sides of the end: 100 + 490 = 590 ms is still inside the sound, and 10 ms later, at
// 600 ms, exactly 500 ms after its start, it no longer counts as playing.
TEST(RuntimeSounds, EndsAfterItsLength) {
    // `own` (0.5 s) starts at the first tick, 100 ms in.
    const RunResult r = runHeadless(kSoundPack, "key go4\ntick\nwait 0.49\nstate\nwait 0.01\nstate\nkey stop\n", {},
                                    soundRegistry());
    const Lines states = r.linesStartingWith("state ");
    // Stops the test here if a state line is missing, since the checks below index both.
    ASSERT_EQ(states.size(), 2u);
    // Confirms the time that the sound check relies on; the comma keeps a longer number such as
    // 5900 from matching.
    EXPECT_NE(states[0].find(R"("ms":590,)"), std::string::npos) << states[0];
    EXPECT_NE(states[0].find(R"("sounds":["own"])"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find(R"("sounds":[])"), std::string::npos) << states[1];
    // The sound's natural end writes no line of its own, and the closing stop-all reports 0
    // because `own` has already ended.
    EXPECT_EQ(r.linesStartingWith("sound "), (Lines{"sound stop-all 0", "sound start own", "sound stop-all 0"}));
}

}  // namespace
}  // namespace huruf::test
