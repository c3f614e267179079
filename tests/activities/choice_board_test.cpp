// Choice boards on small inline packs: every board's buttons and entry frames with the
// stops of their pattern, each pattern on the entry already showing, the idle frames and
// the back button.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/host_pack.h"
#include "platform/runtime/behaviour.h"

namespace huruf::test {
namespace {

// One expected result: the frame the board shows after a click on this button, and how many
// stop-all lines the click prints.
struct Button {
    std::string name;
    int frame;
    int stopAlls;  // A and C: 1, B: 0, D: 2
};
using Buttons = std::vector<Button>;

// Both ends are included and the frame goes up by one a letter: 'a' to 'c' from frame 2 gives a on
// 2, b on 3 and c on 4. With the suffix "b" the names become ab, bb and so on.
Buttons letterRun(char first, char last, int frame, int stopAlls, const std::string& suffix = "") {
    Buttons out;
    for (char c = first; c <= last; ++c) out.push_back({std::string(1, c) + suffix, frame++, stopAlls});
    return out;
}

// Numbers below 10 get a leading zero: "aa" from 1 to 28 starting at frame 3 runs from aa01 on 3
// to aa28 on 30.
Buttons numberRun(const std::string& prefix, int first, int last, int frame, int stopAlls) {
    Buttons out;
    for (int n = first; n <= last; ++n) out.push_back({prefix + (n < 10 ? "0" : "") + std::to_string(n), frame++, stopAlls});
    return out;
}

// Keeps the order of the parts, which decides the button that the missing-button test leaves out.
Buttons join(std::initializer_list<Buttons> parts) {
    Buttons out;
    for (const Buttons& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A board's symbol, the frame it waits on before a click, and its buttons.
struct Board {
    std::string symbol;
    int idle;
    Buttons buttons;
};

const std::vector<Board>& boards() {
    // A and C both stop the sounds once, so this table cannot tell them apart; the test of the
    // entry already showing does. Two buttons may share an entry: in menue17_132 both aa02 and
    // aaa02 lead to frame 4.
    constexpr int A = 1, B = 0, C = 1, D = 2;
    static const std::vector<Board> all = {
        {"Symbol600000_2071", 1, letterRun('a', 'c', 2, A)},
        {"Symbol1200000_1984", 1, letterRun('a', 'e', 2, A)},
        {"Symbol400000_2054", 1, join({{{"b", 2, A}, {"a", 3, A}}, letterRun('c', 'f', 4, A)})},
        {"Symbol50000_2062", 1, join({{{"c", 2, A}, {"b", 3, A}, {"a", 4, A}}, letterRun('d', 'f', 5, A)})},
        {"Symbol700000_2078", 1, letterRun('a', 'h', 2, A)},
        {"Symbol110000_1998", 1, letterRun('a', 'i', 2, A)},
        {"Symbol209_2025", 1, letterRun('a', 'k', 2, A)},
        {"Symbol90000_2011", 1, letterRun('a', 'l', 2, A)},
        {"Symbol2copy29_1729", 1, letterRun('a', 'h', 2, B)},
        {"menue209_1971", 1, letterRun('a', 'j', 12, C, "b")},
        {"menue215_1968", 1, letterRun('a', 'l', 12, C)},
        {"menue15_1177", 2, {{"e3001", 3, A}, {"e3002", 4, A}, {"e3003", 5, A}}},
        {"menue16_1478", 2, {{"e4001", 3, C}, {"e4002", 4, C}, {"a500", 1, C}}},
        {"menue8_548", 2, {{"e2001", 3, C}, {"e2002", 4, C}, {"e2003", 5, C}, {"a500", 1, C}}},
        {"menue17_132", 2, join({numberRun("aa", 1, 28, 3, B), numberRun("aaa", 2, 28, 4, B)})},
        {"menue20_103", 2, numberRun("aa", 1, 28, 3, B)},
        {"menue19_1147", 2, join({numberRun("na", 1, 8, 3, D), {{"na09", 11, B}}, numberRun("nsa", 1, 9, 3, B)})},
        {"menue21_272", 40, join({numberRun("aaa", 1, 28, 51, A), {{"aabb01", 51, A}}, numberRun("aa", 2, 28, 52, A)})},
    };
    return all;
}

// Two frames more than the highest one in use, so a board that failed to stop on its last entry
// would have frames to play on into. Symbol600000_2071 has its last entry on 4 and gets 6 frames;
// menue21_272 ends on 78 and gets 80.
int lastFrame(const Board& b) {
    int last = std::max(b.idle, 2);
    for (const Button& button : b.buttons) last = std::max(last, button.frame);
    return last + 2;
}

// The buttons stay from frame 1 to the last, so a script can click any of them whichever entry is
// showing.
HostPack boardPack(const Board& b) {
    HostPack pack(b.symbol, lastFrame(b));
    for (const Button& button : b.buttons) pack.button(button.name, 1, lastFrame(b));
    return pack;
}

// The symbol must be in the table, as the search result is used without a check for the end.
const Board& board(const std::string& symbol) {
    const auto& all = boards();
    return *std::find_if(all.begin(), all.end(), [&](const Board& b) { return b.symbol == symbol; });
}

TEST(ChoiceBoard, EveryButtonShowsItsEntryWithItsPatternsStops) {
    for (const Board& b : boards()) {
        SCOPED_TRACE(b.symbol);
        // Each button twice: from another entry, then on its own entry already showing.
        std::string script = "tick 50\n";
        for (const Button& button : b.buttons) script += "click d/" + button.name + "\nget d\n";
        for (const Button& button : b.buttons) script += "click d/" + button.name + "\nget d\n";
        const auto steps = stepsByObject(runOnHost(boardPack(b), script));
        // Each `get d` closes one step, and the script goes through the buttons twice. With the
        // three buttons of menue16_1478 there are six steps, and step 4 belongs to button 4 % 3 =
        // 1, e4002.
        ASSERT_EQ(steps.size(), 2 * b.buttons.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Button& button = b.buttons[i % b.buttons.size()];
            SCOPED_TRACE(button.name);
            EXPECT_EQ(steps[i].object["frame"], button.frame);
            EXPECT_EQ(steps[i].object["playing"], false);
            // This pack has no sounds of its own, so the lines counted here can only be stop-alls.
            EXPECT_EQ(int(steps[i].sounds.size()), button.stopAlls);
        }
    }
}

TEST(ChoiceBoard, EachPatternOnTheEntryAlreadyShowing) {
    struct Case {
        std::string symbol;
        std::string button;
        int frame;
        std::vector<std::string> sounds;  // printed by the second click
        // 1 means the click placed the entry's clip afresh; 4 means it was left where three ticks
        // had brought it.
        int sparkFrame;                   // the entry's clip after the second click
        std::string playing;              // sounds playing afterwards
    };
    // The first click has already stopped the narration unless the pattern is B.
    const Case cases[] = {
        {"Symbol600000_2071", "b", 3, {"sound stop-all 1", "sound start entry"}, 1, R"(["entry"])"},
        {"Symbol2copy29_1729", "b", 3, {"sound start entry"}, 1, R"(["narration","entry"])"},
        {"menue209_1971", "bb", 13, {"sound stop-all 1"}, 4, "[]"},
        {"menue215_1968", "l", 23, {"sound stop-all 1"}, 4, "[]"},
        {"menue19_1147", "na01", 3, {"sound stop-all 1", "sound stop-all 0", "sound start entry"}, 1, R"(["entry"])"},
        {"menue19_1147", "nsa01", 3, {"sound start entry"}, 1, R"(["narration","entry"])"},
        {"menue19_1147", "na09", 11, {"sound start entry"}, 1, R"(["narration","entry"])"},
        {"menue21_272", "aabb01", 51, {"sound stop-all 1", "sound start entry"}, 1, R"(["entry"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol + " " + c.button);
        HostPack pack = boardPack(board(c.symbol));
        // The narration shows whether a click silences what was already playing, while the sound
        // and the clip on the entry show whether the entry is entered again. Together they
        // separate the four patterns: A stops and enters again, B only enters again, C only stops,
        // and D stops twice and enters again.
        pack.rootSound("narration").sound(c.frame, "entry", 30).spark("spark", c.frame, c.frame);
        const std::string click = "click d/" + c.button + "\n";
        const auto result = runOnHost(pack, "tick 50\n" + click + "tick 3\nget d/spark\n" + click + "get d/spark\nget d\nstate\n");
        const auto steps = stepsByObject(result);
        // The three steps end at the two looks at the spark and the one at the board.
        ASSERT_EQ(steps.size(), 3u);
        // The clip starts on frame 1 with the first click and moves on three frames in three
        // ticks, which proves it was running before the second click.
        EXPECT_EQ(steps[0].object["frame"], 4);
        // A step holds the sounds since the one before it, so these come from the second click
        // alone. For D the first stop-all ends one sound and the second finds none left, hence 1
        // and then 0.
        EXPECT_EQ(steps[1].sounds, c.sounds);
        EXPECT_EQ(steps[1].object["frame"], c.sparkFrame);
        EXPECT_EQ(steps[2].object["frame"], c.frame);
        EXPECT_EQ(steps[2].object["playing"], false);
        // Under B the entry's sound was started twice but is listed once, beside the narration
        // that was never stopped.
        EXPECT_EQ(result.lastState("sounds"), c.playing);
    }
}

// A board plays from frame 1 and stops on its idle frame, so after t ticks it shows frame t + 1
// until it gets there. With idle frame 40, menue21_272 is on 39 and playing after 38 ticks, stops
// on 40 after 39, and is still there after 80. A board whose idle frame is 1 has stopped before
// the first tick.
TEST(ChoiceBoard, WaitsOnItsIdleFrame) {
    struct Case {
        std::string symbol;
        int ticks;
        int frame;
        bool playing;
    };
    const Case cases[] = {
        {"Symbol600000_2071", 0, 1, false}, {"Symbol600000_2071", 5, 1, false}, {"menue15_1177", 0, 1, true},
        {"menue15_1177", 1, 2, false},      {"menue15_1177", 9, 2, false},      {"menue20_103", 1, 2, false},
        {"menue21_272", 0, 1, true},        {"menue21_272", 38, 39, true},      {"menue21_272", 39, 40, false},
        {"menue21_272", 80, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol + " after " + std::to_string(c.ticks));
        const auto objects = objectLines(runOnHost(boardPack(board(c.symbol)), "tick " + std::to_string(c.ticks) + "\nget d\n"));
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]["frame"], c.frame);
        EXPECT_EQ(objects[0]["playing"], c.playing);
    }
}

// A button missing from frame 1 is skipped; the buttons bound after it still work.
TEST(ChoiceBoard, SkipsAMissingButtonAndBindsTheRest) {
    for (const std::string& symbol : {std::string("Symbol400000_2054"), std::string("menue19_1147")}) {
        SCOPED_TRACE(symbol);
        const Board& b = board(symbol);
        HostPack pack(b.symbol, lastFrame(b));
        // Starts at 1 to leave out the first button in the table, b or na01. If binding gave up at
        // a missing name, none of the clicks below would change the frame.
        for (std::size_t i = 1; i < b.buttons.size(); ++i) pack.button(b.buttons[i].name, 1, lastFrame(b));
        std::string script = "tick 3\n";
        for (std::size_t i = 1; i < b.buttons.size(); ++i) script += "click d/" + b.buttons[i].name + "\nget d\n";
        const auto objects = objectLines(runOnHost(pack, script));
        ASSERT_EQ(objects.size(), b.buttons.size() - 1);
        // The results have no entry for the missing button, so button i answers to result i - 1.
        for (std::size_t i = 1; i < b.buttons.size(); ++i) EXPECT_EQ(objects[i - 1]["frame"], b.buttons[i].frame);
    }
}

TEST(ChoiceBoard, BackButtonLeavesTheBoardOnFrameOne) {
    for (const std::string& symbol : {std::string("menue16_1478"), std::string("menue8_548")}) {
        SCOPED_TRACE(symbol);
        // Both of these buttons lead to frame 3, so the last check holds for either board.
        const std::string first = symbol == "menue16_1478" ? "e4001" : "e2001";
        HostPack pack = boardPack(board(symbol));
        pack.rootSound("narration");
        const auto result =
            runOnHost(pack, "tick\nclick d/" + first + "\nclick d/a500\ntick 10\nget d\nclick d/" + first + "\nget d\n");
        const auto steps = stepsByObject(result);
        ASSERT_EQ(steps.size(), 2u);
        // The ten ticks after the back button show that the board stays on frame 1 and does not
        // play on to its idle frame 2, as it does when first placed.
        EXPECT_EQ(steps[0].object["frame"], 1);
        EXPECT_EQ(steps[0].object["playing"], false);
        // The first step takes in everything since the start: the narration begins, the entry's
        // click stops that one sound, and the back button's stop-all finds nothing left.
        EXPECT_EQ(steps[0].sounds, (std::vector<std::string>{"sound start narration", "sound stop-all 1", "sound stop-all 0"}));
        // The entry's button must still work after the return to frame 1.
        EXPECT_EQ(steps[1].object["frame"], 3);
    }
}

}  // namespace
}  // namespace huruf::test
