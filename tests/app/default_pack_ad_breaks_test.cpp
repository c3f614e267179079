// Where the default pack's ad breaks stand: a full-screen advert never meets the first tap
// into anything after start, and comes only where a child has just finished something (a
// drill of its own screen), its cover saying what it shows; after it the screen shows what it
// showed before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

bool advertShown(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line == "ad interstitial shown") return true;
    return false;
}

bool advertShown(ScriptSession& s) { return advertShown(s.takeLines()); }

// The voices started among the lines, sound effects ("fx_...") aside.
std::vector<std::string> voicesIn(const std::vector<std::string>& lines) {
    std::vector<std::string> voices;
    for (const std::string& line : lines)
        if (line.rfind("sound start ", 0) == 0 && line.rfind("sound start fx_", 0) != 0) voices.push_back(line.substr(12));
    return voices;
}

TEST(DefaultPackAdBreaks, NoTileOfTheMenuOpensOnAnAdvert) {
    const std::vector<std::string> tiles = {"a001", "a002", "a003", "a004", "b001", "b002", "b003", "b004",
                                            "c001", "c002", "d002", "d003", "d004", "d005", "d006", "d007",
                                            "d008", "d009", "d010", "d011", "d012", "d013"};
    for (const std::string& tile : tiles) {
        SCOPED_TRACE(tile);
        ScriptSession s(defaultPack(), appRegistry());
        s.toMenu();
        ASSERT_EQ(s.state()["interstitial"], "loaded");
        s.takeLines();
        s.run("click " + tile + "\ntick 72");
        EXPECT_FALSE(advertShown(s));
    }
}

TEST(DefaultPackAdBreaks, AFinishedDrillMayShowOneAndItsClosingCardStaysAfterIt) {
    const struct {
        std::string tile, clip;
        int closingFrame;
    } drills[] = {{"d004", "@m1000000_1491", 150}, {"d005", "@w20000_1757", 142}};
    for (const auto& [tile, clip, closingFrame] : drills) {
        SCOPED_TRACE(tile);
        ScriptSession s(defaultPack(), appRegistry());
        s.toMenu();
        s.run("click " + tile + "\ntick 4");
        s.takeLines();
        s.run("click " + clip + "/buu\ntick 24");
        const std::vector<std::string> lines = s.takeLines();
        EXPECT_TRUE(advertShown(lines));
        // The cover says what it shows, and praises: one voice, not the drill's praise too.
        EXPECT_EQ(voicesIn(lines), std::vector<std::string>{"say_adBreakWait"});
        s.run("ads dismiss\ntick 48");
        EXPECT_EQ(s.state()["interstitial"], "loaded");
        // The ad break has ended past its cover (frames 1 to 29) and the drill stands in its closing run.
        EXPECT_EQ(s.get(clip + "/waitPanelS")["frame"], 48);
        EXPECT_GE(s.get(clip)["frame"].get<int>(), closingFrame);
    }
}

}  // namespace
}  // namespace huruf::test
