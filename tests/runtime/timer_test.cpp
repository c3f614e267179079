// Timers on the driver's virtual clock: repeats, completion, order between timers and ticks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

// One timer to start: `intervalMs` is virtual milliseconds between events, and a `repeats` of 0
// means it never completes.
struct TimerSetup {
    const char* name;
    int intervalMs, repeats;
};

// The root (3 frames, playing) starts the timers on its frame 1; each event says its
// timer, count, virtual time and the tick under way.
BehaviourRegistry timerRegistry(std::vector<TimerSetup> setups) {
    BehaviourRegistry r;
    // The action's closure holds a shared pointer to each timer, so they outlive the call that
    // creates them. The root stops on frame 3; were it to come round to frame 1 again, this action
    // would start a second set.
    addLambdas(r, "RootClip",
               {{1,
                 [setups, timers = std::vector<std::shared_ptr<Timer>>()](Clip& self) mutable {
                     Clip* root = &self;
                     for (const TimerSetup& setup : setups) {
                         auto timer = self.runtime().createTimer(setup.intervalMs, setup.repeats);
                         // The handlers capture this plain pointer, because a shared one held by
                         // the timer's own handlers would form a cycle and keep the timer alive
                         // for good.
                         Timer* t = timer.get();
                         const std::string name = setup.name;
                         // Count, time and tick are read when the event fires, not when it is
                         // bound. The clock counts microseconds, so 250000 is reported as 250.
                         auto report = [root, t, name](const std::string& what) {
                             say(*root, name + " " + what + " " + std::to_string(t->currentCount()) + " at " +
                                            std::to_string(root->runtime().clock().nowUs() / 1000) + " tick " +
                                            std::to_string(hostOf(*root).ticks()));
                         };
                         timer->bind(EventType::Timer, "t", [report](Event&) { report("timer"); });
                         timer->bind(EventType::TimerComplete, "c", [report](Event&) { report("complete"); });
                         // Timers start in the order of the row, after their handlers are bound;
                         // that order settles which goes first when several fall due together.
                         timer->start();
                         timers.push_back(timer);
                     }
                 }},
                {2, [](Clip& self) { say(self, "root 2"); }},
                {3, [](Clip& self) { self.stop(); }}});
    return r;
}

// Each row's log must match in full, so a missing, extra or misplaced event fails it. `root 2`
// marks the first tick's advance at 100 ms and shows on which side of it a timer fired.
TEST(RuntimeTimers, FireOnTheVirtualClockInTimeOrder) {
    const std::string pack = packText(R"("RootClip": {"frames": 3})");
    struct Case {
        const char* name;
        std::vector<TimerSetup> timers;
        const char* script;
        Lines expected;
    };
    // In the row of three timers, 2 x 300, 3 x 200 and 1 x 600 all meet at 600 ms: they fire as a,
    // b, c, and each completes before the next one fires. In the last row the fourth repeat would
    // fall at 1600 ms, past the 1250 ms waited, so no completion is expected.
    const Case cases[] = {
        {"each repeat, then completion after the last",
         {{"a", 250, 3}},
         "wait 1",
         {"root 2", "a timer 1 at 250 tick 2", "a timer 2 at 500 tick 5", "a timer 3 at 750 tick 7",
          "a complete 3 at 750 tick 7"}},
        {"due exactly at a tick: before that tick's advance",
         {{"a", 100, 1}},
         "tick",
         {"a timer 1 at 100 tick 1", "a complete 1 at 100 tick 1", "root 2"}},
        {"between ticks: after the tick before it",
         {{"a", 150, 1}},
         "tick 2",
         {"root 2", "a timer 1 at 150 tick 1", "a complete 1 at 150 tick 1"}},
        {"two timers in time order, ties by start order",
         {{"a", 300, 2}, {"b", 200, 3}, {"c", 600, 1}},
         "wait 0.7",
         {"root 2", "b timer 1 at 200 tick 2", "a timer 1 at 300 tick 3", "b timer 2 at 400 tick 4",
          "a timer 2 at 600 tick 6", "a complete 2 at 600 tick 6", "b timer 3 at 600 tick 6",
          "b complete 3 at 600 tick 6", "c timer 1 at 600 tick 6", "c complete 1 at 600 tick 6"}},
        {"a minute-long timer inside a 61-second wait",
         {{"m", 60000, 1}},
         "wait 61",
         {"root 2", "m timer 1 at 60000 tick 600", "m complete 1 at 60000 tick 600"}},
        {"repeat count 0 repeats until the time runs out",
         {{"f", 400, 0}},
         "wait 1.25",
         {"root 2", "f timer 1 at 400 tick 4", "f timer 2 at 800 tick 8", "f timer 3 at 1200 tick 12"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const RunResult r = runHeadless(pack, std::string(row.script) + "\nstate", {}, timerRegistry(row.timers));
        EXPECT_EQ(r.status, 0);
        Lines expected;
        // The rows leave out the `log ` prefix that the driver's output puts before each message.
        for (const std::string& e : row.expected) expected.push_back("log " + e);
        EXPECT_EQ(r.linesStartingWith("log "), expected);
    }
    // Runs the long wait again to check the final state: 61 s at 100 ms a tick is 610 ticks, so
    // ticks go on being counted after the root has stopped on frame 3.
    const RunResult minute = runHeadless(pack, "wait 61\nstate", {}, timerRegistry({{"m", 60000, 1}}));
    EXPECT_EQ(minute.lastState("ms"), "61000");
    EXPECT_EQ(minute.lastState("tick"), "610");
}

}  // namespace
}  // namespace huruf::test
