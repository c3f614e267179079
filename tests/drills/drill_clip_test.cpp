// The drill family on small inline packs: which frame every button shows, binding that
// never doubles, which taps stop sounds, answers that start their frame again, and the
// closing run.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/host_pack.h"
#include "platform/runtime/behaviour.h"

namespace huruf::test {
namespace {

// One clip of the family. Each item takes four frames: item k asks at frame 4k - 2 and its three
// answers stand on 4k - 1 to 4k + 1.
struct Member {
    const char* symbol;
    int items;
    // First frame of the closing run, right after the last item: 4 * items + 2, so 37 items give
    // 150.
    int closing;
    int stop;
    // Equal to items except in the second member, which has one more.
    int nextButtons;
    bool tableT;         // items 1..9 wired by the table below
    bool item9As81;      // the table's item 9 named n81a1..n81a3
    bool item11Renamed;  // item 11's first answer named n11aa1
};

// Some tests pick members by index (0, 1, 2 and 4), so a change of order changes what they cover.
constexpr Member kMembers[] = {
    {"m1000000_1491", 37, 150, 254, 37, false, false, true},
    {"w20000_1757", 35, 142, 246, 36, false, false, true},
    {"menue9_553", 28, 114, 210, 28, true, false, false},
    {"menue9_713", 28, 114, 210, 28, true, false, false},
    {"menue18_1181", 9, 38, 142, 9, true, false, false},
    {"menue29copy2_2302", 9, 38, 142, 9, true, true, false},
};

using Buttons = std::vector<std::pair<std::string, int>>;

// Here the number in a name is not the item's place. The n3 answers stand on item 1's frames 3 to
// 5 and the n1 answers on item 3's frames 11 to 13. Within an item the frames may be out of order
// too, as with n5a2 on 9 and n5a3 on 8.
const Buttons kTableT = {
    {"n3a1", 3},  {"n3a2", 4},  {"n3a3", 5},  {"n5a1", 7},  {"n5a2", 9},  {"n5a3", 8},  {"n1a1", 13},
    {"n1a2", 11}, {"n1a3", 12}, {"n7a1", 15}, {"n7a2", 16}, {"n7a3", 17}, {"n4a1", 19}, {"n4a2", 21},
    {"n4a3", 20}, {"n9a1", 23}, {"n9a2", 24}, {"n9a3", 25}, {"n2a1", 29}, {"n2a2", 27}, {"n2a3", 28},
    {"n6a1", 31}, {"n6a2", 33}, {"n6a3", 32}, {"n8a1", 37}, {"n8a2", 36}, {"n8a3", 35},
};
// The same three frames as n8a1 to n8a3 but in rising order, so n81a1 shows 35 where n8a1 shows
// 37.
const Buttons kTableTItem9As81 = {{"n81a1", 35}, {"n81a2", 36}, {"n81a3", 37}};

std::string ruleName(int item, int answer) { return "n" + std::to_string(item) + "a" + std::to_string(answer); }

// Pairs each bound answer button with the frame it must show. The table gives items 1 to 9 and the
// rule the rest, so a table member with 9 items never enters the last loop.
Buttons answerButtons(const Member& m) {
    Buttons out;
    int firstRuleItem = 1;
    if (m.tableT) {
        for (const auto& b : kTableT)
            if (!m.item9As81 || b.first.rfind("n8a", 0) != 0) out.push_back(b);
        if (m.item9As81) out.insert(out.end(), kTableTItem9As81.begin(), kTableTItem9As81.end());
        firstRuleItem = 10;
    }
    // Item 10's second answer, for example, is n10a2 on 4 * 10 - 2 + 2 = 40. The renamed n11aa1
    // keeps the frame of the name it replaces, 43.
    for (int item = firstRuleItem; item <= m.items; ++item)
        for (int answer = 1; answer <= 3; ++answer)
            out.push_back({item == 11 && answer == 1 && m.item11Renamed ? "n11aa1" : ruleName(item, answer),
                           4 * item - 2 + answer});
    return out;
}

// Names placed on the clip that are not its buttons: a tap on them changes nothing.
std::vector<std::string> inertButtons(const Member& m) {
    std::vector<std::string> out;
    // The counterpart of the bound name: where n11aa1 is the answer, n11a1 is inert, and the other
    // way round.
    if (m.items >= 11) out.push_back(m.item11Renamed ? "n11a1" : "n11aa1");
    if (m.item9As81) out.insert(out.end(), {"n8a1", "n8a2", "n8a3"});
    return out;
}

std::vector<std::string> nextButtons(const Member& m) {
    std::vector<std::string> out;
    for (int k = 1; k <= m.nextButtons; ++k) out.push_back("aaa" + std::to_string(k));
    return out;
}

// The member with every button (and the inert names) placed on all its frames.
HostPack memberPack(const Member& m) {
    HostPack pack(m.symbol, m.stop);
    pack.button("buu", 1, m.stop);
    for (const auto& name : nextButtons(m)) pack.button(name, 1, m.stop);
    for (const auto& [name, frame] : answerButtons(m)) pack.button(name, 1, m.stop);
    for (const auto& name : inertButtons(m)) pack.button(name, 1, m.stop);
    return pack;
}

TEST(DrillClip, EveryButtonShowsItsFrame) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.symbol);
        struct Expect {
            std::string button;
            int frame;  // 0: the frame before the tap
            bool playing;
        };
        std::vector<Expect> expects;
        for (const auto& [name, frame] : answerButtons(m)) {
            expects.push_back({name, frame, false});
            // An inert name right after its neighbour's answer, so "unchanged" is a real frame.
            if (name == "n11aa1" || name == "n11a1" || name == "n81a3")
                for (const auto& inert : inertButtons(m)) expects.push_back({inert, 0, false});
        }
        // Next button k leads to the question of item k + 1. The one for the last item lands on
        // the closing frame instead and must play on: with 9 items, aaa9 gives 38.
        for (int k = 1; k <= m.nextButtons; ++k) {
            const int target = 4 * k + 2;
            expects.push_back({"aaa" + std::to_string(k), target, target == m.closing});
        }
        expects.push_back({"buu", m.closing, true});

        std::string script = "get d\n";
        for (const auto& e : expects) script += "click d/" + e.button + "\nget d\n";
        const auto objects = objectLines(runOnHost(memberPack(m), script));
        ASSERT_EQ(objects.size(), expects.size() + 1);
        // Entering shows item 1's question at once, stopped.
        EXPECT_EQ(objects[0]["frame"], 2);
        EXPECT_EQ(objects[0]["playing"], false);
        for (std::size_t i = 0; i < expects.size(); ++i) {
            SCOPED_TRACE(expects[i].button);
            // objects[0] is the state on entry, so objects[i] is the clip before tap i and
            // objects[i + 1] the clip after it.
            const int wanted = expects[i].frame ? expects[i].frame : objects[i]["frame"].get<int>();
            EXPECT_EQ(objects[i + 1]["frame"], wanted);
            EXPECT_EQ(objects[i + 1]["playing"], expects[i].playing);
        }
    }
}

int countStopAll(const RunResult& result) { return int(result.linesStartingWith("sound stop-all").size()); }

// The 24 answer taps stop no sounds, so the two stop-all lines come from one tap on aaa1 and one
// on buu. A second handler on either would print a third.
TEST(DrillClip, RebindingNeverDoublesAHandler) {
    const Member& m = kMembers[4];
    std::string script;
    for (int i = 0; i < 12; ++i) script += "click d/n3a1\nclick d/n1a2\n";
    script += "click d/aaa1\nclick d/buu\n";
    EXPECT_EQ(countStopAll(runOnHost(memberPack(m), script)), 2);
}

TEST(DrillClip, AnswersLeaveSoundsPlayingWhileNextAndFinishStopThem) {
    const Member& m = kMembers[0];
    HostPack pack = memberPack(m);
    pack.rootSound("narration").sound(3, "answer");
    // Here n1a1 shows frame 3, where the answer sound starts beside the narration. Next then stops
    // both (stop-all 2), n2a1 adds no line, and finish has nothing left to stop (stop-all 0).
    const auto result = runOnHost(pack, "click d/n1a1\nstate\nclick d/aaa1\nstate\nclick d/n2a1\nclick d/buu\nstate\n");
    const auto sounds = result.linesStartingWith("sound ");
    const std::vector<std::string> expected = {"sound start narration", "sound start answer", "sound stop-all 2",
                                               "sound stop-all 0"};
    EXPECT_EQ(sounds, expected);
}

TEST(DrillClip, ASecondTapOnAnAnswerStartsItsFrameAgain) {
    const Member& m = kMembers[4];
    HostPack pack = memberPack(m);
    // By the table n1a1 shows frame 13, the one frame that holds the spark. Four ticks take the
    // spark from 1 to 5 while the clip stands still; the second tap must put it back to 1 and
    // start the sound once more.
    pack.spark("spark", 13, 13).sound(13, "answer");
    const auto result = runOnHost(pack, "click d/n1a1\ntick 4\nget d/spark\nclick d/n1a1\nget d/spark\nget d\n");
    const auto objects = objectLines(result);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["frame"], 5);
    EXPECT_EQ(objects[1]["frame"], 1);
    EXPECT_EQ(objects[2]["frame"], 13);
    EXPECT_EQ(objects[2]["playing"], false);
    EXPECT_EQ(result.linesStartingWith("sound start answer").size(), 2u);
}

TEST(DrillClip, LastNextAndFinishPlayTheSameClosingRun) {
    for (const Member& m : kMembers) {
        // The last next button is found by items, not nextButtons: for the second member that is
        // aaa35, as aaa36 leads elsewhere.
        for (const std::string& finish : {"aaa" + std::to_string(m.items), std::string("buu")}) {
            SCOPED_TRACE(std::string(m.symbol) + " " + finish);
            // Ticks from the closing frame to the stop, 254 - 150 = 104 for the first member.
            // After one tick fewer the clip must still play, the next tick stops it, and 30 more
            // must not move it.
            const int run_ = m.stop - m.closing;
            const std::string script = "click d/n1a2\nclick d/" + finish + "\nget d\ntick " + std::to_string(run_ - 1) +
                                       "\nget d\ntick\nget d\ntick 30\nget d\n";
            const auto objects = objectLines(runOnHost(memberPack(m), script));
            ASSERT_EQ(objects.size(), 4u);
            EXPECT_EQ(objects[0]["frame"], m.closing);
            EXPECT_EQ(objects[0]["playing"], true);
            EXPECT_EQ(objects[1]["frame"], m.stop - 1);
            EXPECT_EQ(objects[1]["playing"], true);
            EXPECT_EQ(objects[2]["frame"], m.stop);
            EXPECT_EQ(objects[2]["playing"], false);
            EXPECT_EQ(objects[3]["frame"], m.stop);
        }
    }
}

TEST(DrillClip, FinishDuringTheClosingRunStartsItAgain) {
    const Member& m = kMembers[2];
    const auto objects = objectLines(runOnHost(memberPack(m), "click d/buu\ntick 20\nget d\nclick d/buu\nget d\ntick\nget d\n"));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["frame"], m.closing + 20);
    EXPECT_EQ(objects[1]["frame"], m.closing);
    EXPECT_EQ(objects[1]["playing"], true);
    EXPECT_EQ(objects[2]["frame"], m.closing + 1);
}

// Binding looks the buttons up once item 1's question shows: a button placed from that
// frame on is bound, and a missing one is skipped without stopping the others.
TEST(DrillClip, BindsWhatStandsOnTheFirstQuestionAndSkipsWhatIsMissing) {
    const Member& m = kMembers[4];
    HostPack pack(m.symbol, m.stop);  // no finish button
    pack.button("aaa1", 2, m.stop);
    for (const auto& name : nextButtons(m))
        if (name != "aaa1") pack.button(name, 1, m.stop);
    for (const auto& [name, frame] : answerButtons(m)) pack.button(name, 1, m.stop);
    const auto result = runOnHost(pack, "click d/aaa1\nget d\nclick d/n1a1\nget d\nclick d/aaa1\nget d\nclick d/aaa9\nget d\n");
    const auto objects = objectLines(result);
    // aaa1 gives 4 * 1 + 2 = 6, n1a1 gives 13 from the table, and aaa9 gives 38, where the closing
    // run plays. The repeated aaa1 shows that the late button still works after an answer.
    const std::vector<std::pair<int, bool>> expected = {{6, false}, {13, false}, {6, false}, {m.closing, true}};
    ASSERT_EQ(objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i]["frame"], expected[i].first);
        EXPECT_EQ(objects[i]["playing"], expected[i].second);
    }
}

// aaa36 leads to 4 * 36 + 2 = 146, four frames into the run that starts at 142. Ten ticks later
// the clip must still stand there.
TEST(DrillClip, ExtraNextButtonStopsInsideTheClosingRun) {
    const Member& m = kMembers[1];
    const auto objects = objectLines(runOnHost(memberPack(m), "click d/aaa36\ntick 10\nget d\n"));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["frame"], 146);
    EXPECT_EQ(objects[0]["playing"], false);
}

}  // namespace
}  // namespace huruf::test
