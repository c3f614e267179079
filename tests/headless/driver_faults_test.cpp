// Faults of the driver's input that a hostile probe found, running out of memory, and the
// built-in monkey: its figures, its determinism and the replay of a violation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "platform/headless/out_of_memory.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// An intro frame, then the menu frame; a clip "kid" to aim at.
const std::string kMenuPack = packText(R"(
    "RootClip": {"frames": 2, "scenes": [{"name": "Intro", "frames": 1}, {"name": "Scene 1", "frames": 1}],
        "layers": [[{"symbol": "Kid", "name": "kid"}]]},
    "Kid": {"frames": 2})");

// A function rather than a shared object, because a table row keeps its address and calls it to
// get a fresh registry for its own run.
BehaviourRegistry plainRegistry() { return BehaviourRegistry(); }

// Runs out of memory on the root's second frame.
BehaviourRegistry starvingRegistry() {
    // Throwing std::bad_alloc by hand takes the path of a failed allocation without using up any
    // memory. One tick is enough to get there, since it moves the root from frame 1 to frame 2.
    BehaviourRegistry r;
    addLambdas(r, "RootClip", {{2, [](Clip&) { throw std::bad_alloc(); }}});
    return r;
}

// Each row is one run of the driver on the menu pack, judged by its exit status, its standard
// error and the end of its output. In these rows status 2 goes with a refused flag, an unreadable
// script or running out of memory, and status 1 with a script that ran but had a line answered by
// an error.
TEST(HeadlessFaults, ScriptsAndFlags) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("huruf-faults-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        std::string script;
        int status;
        std::string stderrStart;  // "" for nothing on standard error
        Lines lastLines;          // the end of standard output
        BehaviourRegistry (*registry)() = plainRegistry;
    };
    const std::string dir = folder.string();
    // The limit is 65536 bytes a line: "#" and 65535 x's are just within it, while 70000 and
    // 200000 are past it. In the row with 70000, the tick before the long line and the get after
    // it both count, hence "frame":2 for the kid. The /proc paths fail for any user:
    // /proc/self/mem opens but cannot be read at address 0, and no folder can be made in /proc.
    const Case cases[] = {
        {"a folder as the script", {"--script", dir}, "", 2, "huruf: cannot read script \"" + dir + "\": it is a folder", {}},
        {"a read error", {"--script", "/proc/self/mem"}, "", 2, "huruf: cannot read script \"/proc/self/mem\" after line 0", {}},
        {"a line longer than the limit; the next line runs", {}, "tick\n" + std::string(70000, 'x') + "\nget kid", 1, "",
         {"error line 2 is longer than 65536 bytes", R"(object {"name":"kid","symbol":"Kid","kind":"clip","visible":true,"x":0.0,"y":0.0,"color":[1.0,1.0,1.0,1.0,0.0,0.0,0.0,0.0],"frame":2,"frames":2,"playing":true,"label":null})"}},
        {"a long line without an end", {}, std::string(200000, 'x'), 1, "", {"error line 1 is longer than 65536 bytes"}},
        {"a line at the limit runs", {}, "#" + std::string(65535, 'x'), 0, "", {}},
        {"a trailing slash", {}, "get kid/", 1, "", {"error no object at kid/"}},
        {"control characters in an echoed path", {}, "get a\x1b[2J\x07", 1, "", {"error no object at a\\u001b[2J\\u0007"}},
        {"--monkey with --script", {"--monkey", "5", "--script", "-"}, "", 2,
         "huruf: --monkey plays its own events; it takes no --script", {}},
        {"--seed without --monkey", {"--seed", "3"}, "", 2, "huruf: --seed needs --monkey", {}},
        {"--record without a file", {"--record", ""}, "", 2, "huruf: --record needs a file to keep the record in", {}},
        {"--record with --monkey", {"--monkey", "5", "--record", dir + "/r"}, "", 2,
         "huruf: --record keeps a scripted run's record; the monkey keeps none", {}},
        {"--record in a folder that cannot be made: told, and the run goes on", {"--record", "/proc/huruf/kept"}, "tick", 0, "",
         {"keeping The progress could not be kept (cannot make the folder /proc/huruf: No such file or directory). The app goes on; what this run learnt stays until it ends."}},
        {"a negative event count", {"--monkey", "-1"}, "", 2,
         "huruf: bad value \"-1\" for --monkey; expected a whole number 0..100000000", {}},
        {"out of memory in a frame action", {}, "tick\nstate", 2, "huruf: out of memory", {}, starvingRegistry},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const RunResult r = runHeadless(kMenuPack, row.script, row.flags, row.registry());
        EXPECT_EQ(r.status, row.status);
        // An empty stderrStart demands complete silence; otherwise only the beginning has to
        // match, so a message may go on after it.
        if (row.stderrStart.empty()) EXPECT_EQ(r.errors, "");
        else EXPECT_EQ(r.errors.rfind(row.stderrStart, 0), 0u) << r.errors;
        // Must stop the test here: with fewer lines than expected, the subtraction below would
        // step before the beginning of the list.
        ASSERT_GE(r.lines.size(), row.lastLines.size());
        EXPECT_EQ(Lines(r.lines.end() - static_cast<std::ptrdiff_t>(row.lastLines.size()), r.lines.end()), row.lastLines);
    }
    fs::remove_all(folder);
}

TEST(HeadlessFaultsDeathTest, OutOfMemoryIsOneLineAndExitTwo) {
    // EXPECT_EXIT runs the block in a child process, so neither the installed handler nor the exit
    // touches the test program. Calling the handler directly stands for an allocation that failed.
    EXPECT_EXIT(
        {
            exitOnOutOfMemory();
            std::get_new_handler()();
        },
        ::testing::ExitedWithCode(2), "^huruf: out of memory\n$");
}

TEST(Monkey, SameSeedSameRunOnTheDefaultPack) {
    const fs::path replay = fs::temp_directory_path() / ("huruf-clean-" + std::to_string(::getpid()) + ".script");
    const std::vector<std::string> flags{"--monkey", "400", "--seed", "7", "--replay", replay.string()};
    const RunResult first = runHeadless("", "", flags);
    EXPECT_FALSE(fs::exists(replay));  // a run without a violation leaves no replay
    const RunResult second = runHeadless("", "", flags);
    EXPECT_EQ(first.status, 0);
    ASSERT_EQ(first.lines.size(), 1u);
    // At least one screen and one class must have been reached, so a monkey that gets nowhere
    // fails; interstitials and quits may be 0.
    EXPECT_TRUE(std::regex_match(first.lines[0],
                                 std::regex("monkey events=400 screens=[1-9][0-9]* classes=[1-9][0-9]* interstitials=[0-9]+ quits=[0-9]+ "
                                            "violations=0")))
        << first.lines[0];
    EXPECT_EQ(first.lines, second.lines);
    // Another seed has to show in the output; if --seed were ignored, this run would print the
    // same lines as the first.
    const RunResult other = runHeadless("", "", {"--monkey", "400", "--seed", "8", "--replay", replay.string()});
    EXPECT_NE(first.lines, other.lines);
}

// A pack that lets the back key quit from its menu frame breaks an invariant; the events
// written for the failure replay it with --script.
TEST(Monkey, AViolationIsReportedAndItsScriptReplaysIt) {
    const fs::path replay = fs::temp_directory_path() / ("huruf-monkey-" + std::to_string(::getpid()) + ".script");
    const RunResult r =
        runHeadless(kMenuPack, "", {"--monkey", "1000", "--seed", "3", "--replay", replay.string()}, plainRegistry());
    EXPECT_EQ(r.status, 1);
    // The violation, the command that replays it, and the closing figures, in that order.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(r.lines[0], std::regex("monkey violation at event [0-9]+: the back key quit the app "
                                                         "after the menu was shown")))
        << r.lines[0];
    EXPECT_EQ(r.lines[1], "monkey replay: huruf --headless --script " + replay.string());
    EXPECT_TRUE(r.lines[2].ends_with(" violations=1")) << r.lines[2];

    std::ifstream file(replay);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The script stops at the event that broke the invariant, so its last line is the back key.
    EXPECT_TRUE(script.ends_with("key back\n")) << script;
    const RunResult replayed = runHeadless(kMenuPack, "", {"--script", replay.string()}, plainRegistry());
    // To a scripted run, quitting by the back key is an ordinary ending, so the events that gave
    // the monkey status 1 give 0 here.
    EXPECT_EQ(replayed.status, 0);
    ASSERT_FALSE(replayed.lines.empty());
    EXPECT_EQ(replayed.lines.back(), "quit back-key");
    fs::remove(replay);
}

}  // namespace
}  // namespace huruf::test
