// The yes-no board on a small inline pack: entry frames, the last yes playing on, the
// finish button's two stops, the never-bound aa buttons and binding that never doubles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_pack.h"
#include "platform/runtime/behaviour.h"

namespace huruf::test {
namespace {

// Last frame of the clip, where the closing run from 133 stops.
constexpr int kFrames = 237;

std::string twoDigits(int n) { return (n < 10 ? "aa0" : "aa") + std::to_string(n); }

// The aa buttons are placed as well, so a tap on one finds a button and only the missing binding
// leaves it without effect.
HostPack boardPack() {
    HostPack pack("menue10_912", kFrames);
    pack.button("buu", 1, kFrames);
    for (int k = 1; k <= 28; ++k) {
        pack.button("no" + std::to_string(k), 1, kFrames);
        pack.button("yes" + std::to_string(k), 1, kFrames);
        pack.button(twoDigits(k), 1, kFrames);
    }
    return pack;
}

TEST(YesNoBoard, EachButtonShowsItsFrameAfterStoppingSounds) {
    struct Case {
        std::string button;
        int frame;
        bool playing;
        int stopAlls;
    };
    // Button no k shows frame 2k + 10 and yes k the one after it, so pair 14 gives 38 and 39. The
    // repeated yes1 must stop sounds again though the frame stays the same, and no2 after buu must
    // end a closing run that is still playing.
    const Case cases[] = {
        {"no1", 12, false, 1},   {"yes1", 13, false, 1},  {"yes1", 13, false, 1}, {"no28", 66, false, 1},
        {"yes27", 65, false, 1}, {"no14", 38, false, 1},  {"yes14", 39, false, 1}, {"yes28", 67, true, 1},
        {"buu", 133, true, 2},   {"no2", 14, false, 1},
    };
    std::string script = "get d\n";
    for (const Case& c : cases) script += "click d/" + c.button + "\nget d\n";
    const auto steps = stepsByObject(runOnHost(boardPack(), script));
    ASSERT_EQ(steps.size(), std::size(cases) + 1);
    // Entering shows the board frame at once, stopped.
    EXPECT_EQ(steps[0].object["frame"], 11);
    EXPECT_EQ(steps[0].object["playing"], false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].button);
        // steps[0] belongs to the entry, so case i is read from step i + 1, whose sounds are the
        // lines of that one tap.
        const Step& step = steps[i + 1];
        EXPECT_EQ(step.object["frame"], cases[i].frame);
        EXPECT_EQ(step.object["playing"], cases[i].playing);
        EXPECT_EQ(int(step.sounds.size()), cases[i].stopAlls);
        for (const auto& line : step.sounds) EXPECT_EQ(line.rfind("sound stop-all", 0), 0u);
    }
}

TEST(YesNoBoard, StopsSoundsBeforeTheEntryStartsItsOwn) {
    HostPack pack = boardPack();
    pack.rootSound("narration").sound(13, "yes1").spark("spark", 13, 13).sound(133, "closing");
    const auto result = runOnHost(pack, "click d/yes1\ntick 4\nget d/spark\nclick d/yes1\nget d/spark\nclick d/buu\n");
    // The number after stop-all follows the sounds playing at that moment: first the narration,
    // then yes1 twice. Finish stops twice, so its second line says 0, and only then may the
    // closing sound start.
    const std::vector<std::string> expected = {
        "sound start narration", "sound stop-all 1", "sound start yes1", "sound stop-all 1", "sound start yes1",
        "sound stop-all 1",      "sound stop-all 0", "sound start closing"};
    EXPECT_EQ(result.linesStartingWith("sound "), expected);
    // The second tap on the same entry starts its content again.
    const auto objects = objectLines(result);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["frame"], 5);
    EXPECT_EQ(objects[1]["frame"], 1);
}

TEST(YesNoBoard, LastYesPlaysOnThroughTheClosingRunToItsStop) {
    const auto objects = objectLines(
        runOnHost(boardPack(), "click d/yes28\ntick 65\nget d\ntick\nget d\ntick 103\nget d\ntick\nget d\ntick 20\nget d\n"));
    // yes28 starts playing at 67, and 65 ticks bring it to 132. It passes 133 without a stop,
    // reaches 236 after 1 + 103 more ticks, and the final 20 ticks must not move it from 237.
    const std::vector<std::pair<int, bool>> expected = {{132, true}, {133, true}, {236, true}, {237, false}, {237, false}};
    ASSERT_EQ(objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(objects[i]["frame"], expected[i].first);
        EXPECT_EQ(objects[i]["playing"], expected[i].second);
    }
}

TEST(YesNoBoard, FinishDuringTheClosingRunStartsItAgain) {
    // Starting again gives the full run: 30 ticks reach 163, the second tap goes back to 133, and
    // 104 ticks from there end on 237.
    const auto objects =
        objectLines(runOnHost(boardPack(), "click d/buu\ntick 30\nget d\nclick d/buu\nget d\ntick 104\nget d\n"));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["frame"], 163);
    EXPECT_EQ(objects[1]["frame"], 133);
    EXPECT_EQ(objects[1]["playing"], true);
    EXPECT_EQ(objects[2]["frame"], 237);
    EXPECT_EQ(objects[2]["playing"], false);
}

TEST(YesNoBoard, NumberedButtonsAreNeverBound) {
    // no3 moves the clip to 16 and prints the one stop-all. The 28 taps that follow must add no
    // such line and leave that frame.
    std::string script = "click d/no3\n";
    for (int k = 1; k <= 28; ++k) script += "click d/" + twoDigits(k) + "\n";
    script += "get d\n";
    const auto result = runOnHost(boardPack(), script);
    EXPECT_EQ(result.linesStartingWith("sound stop-all").size(), 1u);
    const auto objects = objectLines(result);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["frame"], 16);
}

// Binding runs once the board frame shows: a button placed from that frame on is bound,
// and a missing one is skipped without stopping the others.
TEST(YesNoBoard, BindsWhatStandsOnTheBoardFrameAndSkipsWhatIsMissing) {
    HostPack pack("menue10_912", kFrames);  // no finish button and no no1
    pack.button("yes1", 11, kFrames);
    for (int k = 2; k <= 28; ++k) {
        pack.button("no" + std::to_string(k), 1, kFrames);
        pack.button("yes" + std::to_string(k), 1, kFrames);
    }
    const auto objects = objectLines(runOnHost(pack, "click d/yes1\nget d\nclick d/no2\nget d\nclick d/yes1\nget d\n"));
    // The second yes1 shows that the late button still works after another entry was shown.
    const std::vector<int> expected = {13, 14, 13};
    ASSERT_EQ(objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(objects[i]["frame"], expected[i]);
}

TEST(YesNoBoard, RebindingNeverDoublesAHandler) {
    std::string script;
    // Two taps in each of ten rounds, with one stop-all per tap, make 20. A handler bound again on
    // the way would raise the count.
    for (int i = 0; i < 10; ++i) script += "click d/no" + std::to_string(i + 1) + "\nclick d/yes5\n";
    const auto result = runOnHost(boardPack(), script);
    EXPECT_EQ(result.linesStartingWith("sound stop-all").size(), 20u);
}

}  // namespace
}  // namespace huruf::test
