// The speaker button that says an instruction again, on a small inline pack: silent when
// placed, each instance saying the instruction labelled with its own name, from its start
// on every click and over whatever else was playing, and a clear warning for an instance
// whose name labels no instruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/say_again_button.h"
#include "activity_pack.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

// Two instructions, "beep" labelled `openBox` and "chime" labelled `pickOne`, and three
// instances: one for each and one whose name labels nothing.
std::string sayAgainPack() {
    return activityPack(R"("SayAgainButton": {"frames": 3, "labels": {"openBox": 2, "pickOne": 3},
            "sounds": [{"frame": 2, "sound": "beep"}, {"frame": 3, "sound": "chime"}],
            "layers": [[{"symbol": "Key", "name": "a"}]]})",
                        R"({"symbol": "SayAgainButton", "name": "openBox", "frames": [1, 1]},
                           {"symbol": "SayAgainButton", "name": "pickOne", "frames": [1, 1], "x": 100},
                           {"symbol": "SayAgainButton", "name": "nothing", "frames": [1, 1], "x": 200})");
}

TEST(SayAgainButton, SaysItsOwnInstructionAgainFromTheStartOnEveryClick) {
    ScriptSession s(sayAgainPack(), activityRegistry());
    s.run("tick 3");
    EXPECT_TRUE(s.takeLines("sound ").empty()) << "placed, it says nothing";
    for (const char* name : {"openBox", "pickOne", "nothing"}) {
        EXPECT_EQ(s.get(name)["frame"], 1) << name;
        EXPECT_FALSE(s.get(name)["playing"].get<bool>()) << name;
    }

    const struct {
        std::string instance, sound;
        int frame;
    } rows[] = {{"openBox", "beep", 2}, {"pickOne", "chime", 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.instance);
        // Every click, the first and those while the voice plays, stops what plays and says it
        // once from its start; frame 1 binding the button again each time leaves one handler.
        for (int click = 1; click <= 3; ++click) {
            s.run("click " + row.instance + "/a");
            const std::vector<std::string> lines = s.takeLines("sound ");
            ASSERT_EQ(lines.size(), 2u) << "click " << click;
            EXPECT_EQ(lines[0].rfind("sound stop-all", 0), 0u) << lines[0];
            EXPECT_EQ(lines[1], "sound start " + row.sound);
            EXPECT_EQ(s.get(row.instance)["frame"], row.frame);
            EXPECT_FALSE(s.get(row.instance)["playing"].get<bool>());
        }
    }

    // Placed again, it rests silent on frame 1 once more.
    s.root().showFrame(2);
    s.root().showFrame(1);
    s.run("tick 2");
    EXPECT_TRUE(s.takeLines("sound ").empty());
    EXPECT_EQ(s.get("openBox")["frame"], 1);
}

TEST(SayAgainButton, AnInstanceWhoseNameLabelsNoInstructionWarnsAndStaysSilent) {
    ScriptSession s(sayAgainPack(), activityRegistry());
    s.run("tick 1");
    s.takeLines();
    s.run("click nothing/a");
    EXPECT_TRUE(s.takeLines("sound ").empty());
    EXPECT_EQ(s.get("nothing")["frame"], 1);
    ASSERT_FALSE(s.warnings().empty());
    EXPECT_NE(s.warnings().back().find("no instruction labelled \"nothing\""), std::string::npos) << s.warnings().back();
}

}  // namespace
}  // namespace huruf::test
