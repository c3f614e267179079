// Letter clips and replay clips on small inline packs, one table over each family's members:
// playing or waiting when placed, a tap from rest and during a play, whether a tap starts the
// later frames' content again, how the play ends, and one binding however often frame 1 binds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/letter_clip.h"
#include "activities/replay_clip.h"
#include "activity_pack.h"
#include "platform/headless/object_path.h"
#include "platform/runtime/clip.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

struct Member {
    std::string symbol;
    std::string target;  // the tap target's instance name
    bool targetIsButton;
    bool playsWhenPlaced;
    int replayFrame;
    bool restarts;  // a tap passes frame 1, so the later frames' content starts again
    int frames;     // of the test clip
    int ticksToEnd;  // from the replay frame until the play has ended
    int restFrame;  // where it rests after a play
};

// The clip under test holds its tap target on every frame and "Twinkle" (a 20-frame clip)
// from its replay frame on.
std::string memberPack(const Member& m) {
    const std::string target = m.targetIsButton ? "Key" : "Box";
    return activityPack(R"("Twinkle": {"frames": 20},
        ")" + m.symbol + R"(": {"frames": )" + std::to_string(m.frames) + R"(,
            "sounds": [{"frame": )" + std::to_string(m.replayFrame) + R"(, "sound": "beep"}],
            "layers": [[{"symbol": ")" + target + R"(", "name": ")" + m.target + R"("},
                        {"symbol": "Twinkle", "name": "twinkle", "frames": [)" + std::to_string(m.replayFrame) + ", " +
                            std::to_string(m.frames) + R"(]}]]})",
                        R"({"symbol": ")" + m.symbol + R"(", "name": "clip", "frames": [1, 1]})");
}

void expectFamilyMember(const Member& m) {
    SCOPED_TRACE(m.symbol);
    ScriptSession s(memberPack(m), activityRegistry());
    const auto frame = [&] { return s.get("clip")["frame"].get<int>(); };
    const auto playing = [&] { return s.get("clip")["playing"].get<bool>(); };
    const std::string tap = "click clip/" + m.target;

    // Placed: it plays from frame 1 or waits there.
    EXPECT_EQ(frame(), 1);
    s.run("tick 2");
    EXPECT_EQ(frame(), m.playsWhenPlaced ? 3 : 1);
    EXPECT_EQ(playing(), m.playsWhenPlaced);

    // A tap, early in a first play or from rest, plays from the replay frame.
    s.takeLines();
    s.run(tap);
    EXPECT_EQ(frame(), m.replayFrame);
    EXPECT_TRUE(playing());
    EXPECT_EQ(s.takeLines("sound "), std::vector<std::string>{"sound start beep"});

    // A tap during the play starts it again from the replay frame.
    s.run("tick 3");
    EXPECT_EQ(frame(), m.replayFrame + 3);
    EXPECT_EQ(s.get("clip/twinkle")["frame"], 4);
    s.run(tap);
    EXPECT_EQ(frame(), m.replayFrame);
    EXPECT_EQ(s.get("clip/twinkle")["frame"], m.restarts ? 1 : 4);

    // The play ends, and the clip rests.
    s.run("tick " + std::to_string(m.ticksToEnd - 1));
    EXPECT_TRUE(playing());
    s.run("tick 1\ntick 3");
    EXPECT_EQ(frame(), m.restFrame);
    EXPECT_FALSE(playing());

    // However often frame 1 bound it, the target runs one handler, and the next tap plays once more.
    EXPECT_EQ(findByPath(s.root(), "clip/" + m.target)->bindingCount(EventType::Click), 1u);
    s.run(tap);
    EXPECT_EQ(frame(), m.replayFrame);
    EXPECT_EQ(s.takeLines("sound stop-all"), std::vector<std::string>{}) << "it stops no sound";
}

TEST(LetterClip, EveryLetterPlaysWhenPlacedAndReplaysFromFrame20) {
    ASSERT_EQ(letterRows().size(), 22u);
    const struct {
        std::string symbol;
        int end;
    } rows[] = {
        {"أ_188", 66}, {"ب_191", 51}, {"ت_194", 69}, {"ث_197", 59}, {"ج_200", 76}, {"ح_203", 62},
        {"خ_206", 71}, {"د_209", 44}, {"ذ_212", 52}, {"ز_218", 53}, {"س_221", 74}, {"ش_224", 94},
        {"ص_227", 98}, {"ض_230", 102}, {"ط_233", 77}, {"ظ_236", 86}, {"ع_239", 56}, {"غ_242", 67},
        {"ف_245", 92}, {"م_257", 50}, {"ن_260", 61}, {"ه_263", 95},
    };
    for (const auto& row : rows)
        expectFamilyMember({row.symbol, "tn", true, true, 20, true, row.end + 4, row.end - 20, row.end});
}

TEST(ReplayClip, EveryMemberBehavesAsItsKind) {
    ASSERT_EQ(replayRows().size(), 22u);
    enum Kind { P, W, WA, WB, S };
    const struct {
        std::string symbol;
        Kind kind;
        int end;  // WB: none; its test clip has 25 frames
    } rows[] = {
        {"Symbol10_1166", P, 30},          {"Symbol13_1168", P, 40},          {"Symbol14_1169", P, 50},
        {"Symbol15_1170", P, 60},          {"Symbol16_1171", P, 70},          {"Symbol18_1174", P, 90},
        {"Symbol19_1175", P, 100},         {"Symbol20_1176", P, 110},         {"Symbol13copy15_2238", W, 11},
        {"Symbol13copy16_2248", W, 21},    {"Symbol13copy17_2254", W, 30},    {"Symbol13copy18_2260", W, 41},
        {"Symbol16copy116_2264", W, 50},   {"Symbol13copy11_1455", W, 60},    {"Symbol13copy10_1449", W, 70},
        {"Symbol13copy21_2277", W, 80},    {"Symbol13copy22_2282", W, 90},    {"sprite53copy3_494", WA, 33},
        {"Symbol10copy2_475", WA, 39},     {"Symbol1copy6_415", WA, 97},      {"Symbol14444t_545", WB, 0},
        {"sprite59_344", S, 85},
    };
    for (const auto& row : rows) {
        switch (row.kind) {
        case P: expectFamilyMember({row.symbol, "tn", false, true, 5, true, row.end + 4, row.end - 5, row.end}); break;
        case W: expectFamilyMember({row.symbol, "tn", false, false, 2, true, row.end + 4, row.end - 2, 1}); break;
        case WA: expectFamilyMember({row.symbol, "a", false, false, 2, false, row.end + 4, row.end - 2, 1}); break;
        // At its last frame it wraps to frame 1, which stops it.
        case WB: expectFamilyMember({row.symbol, "a", true, false, 2, false, 25, 25 - 2 + 1, 1}); break;
        // Frame 2 is never shown: the tap shows frame 3, whose action plays on.
        case S: expectFamilyMember({row.symbol, "a", true, false, 3, false, row.end + 4, row.end - 3, 1}); break;
        }
    }
}

}  // namespace
}  // namespace huruf::test
