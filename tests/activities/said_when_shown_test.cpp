// The voice a panel says as it comes into view, on a small inline pack: a panel shown and
// hidden by code (as the exit panel is), and inside it the clip that says "beep" each time
// the panel (or the clip it stands in) comes into view, never while it stays in view or
// hidden, over whatever else was playing; a clear warning for a name that labels nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/said_when_shown.h"
#include "activity_pack.h"
#include "platform/runtime/clip.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

// "beep" labelled `openBox` on frame 3, "chime" labelled `other` on frame 5 (right after
// openBox's frame and the one back): a voice must not run on into the next one's.
std::string shownPack(const std::string& name) {
    return activityPack(R"("SaidWhenShown": {"frames": 6, "labels": {"openBox": 3, "other": 5},
            "sounds": [{"frame": 3, "sound": "beep"}, {"frame": 5, "sound": "chime"}], "layers": []},
            "Panel": {"frames": 1, "layers": [[{"symbol": "SaidWhenShown", "name": ")" + name + R"("}]]},
            "Frame": {"frames": 1, "layers": [[{"symbol": "Panel", "name": "panel", "visible": false}]]})",
                        R"({"symbol": "Frame", "name": "frame", "frames": [1, 2]})");
}

DisplayObject& object(ScriptSession& s, const std::string& path) {
    DisplayObject* found = s.root().child("frame");
    if (path == "panel") found = static_cast<Clip*>(found)->child("panel");
    return *found;
}

TEST(SaidWhenShown, SaysItsInstructionEachTimeItsPanelComesIntoView) {
    ScriptSession s(shownPack("openBox"), activityRegistry());
    s.run("tick 10");
    EXPECT_TRUE(s.takeLines("sound ").empty()) << "placed in a hidden panel, it says nothing";

    const struct {
        const char* what;
        std::string hide, show;  // the object hidden before, and shown to bring it into view
        int ticks;
    } rows[] = {
        {"the panel shown", "", "panel", 30},
        {"the panel hidden and shown again", "panel", "panel", 30},
        {"the clip the panel stands in shown again", "frame", "frame", 30},
        {"shown again at once, while its voice plays", "panel", "panel", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.hide.empty()) {
            object(s, row.hide).setVisible(false);
            s.run("tick 2");
            EXPECT_TRUE(s.takeLines("sound ").empty()) << "hidden, it says nothing";
        }
        object(s, row.show).setVisible(true);
        s.run("tick " + std::to_string(row.ticks));
        const std::vector<std::string> lines = s.takeLines("sound ");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("sound stop-all", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], "sound start beep") << "its own voice once, not the next one's";
    }
}

TEST(SaidWhenShown, ANameThatLabelsNoInstructionWarnsAndStaysSilent) {
    ScriptSession s(shownPack("nothing"), activityRegistry());
    s.run("tick 1");
    object(s, "panel").setVisible(true);
    s.run("tick 10");
    EXPECT_TRUE(s.takeLines("sound ").empty());
    ASSERT_FALSE(s.warnings().empty());
    EXPECT_NE(s.warnings().back().find("no instruction labelled \"nothing\""), std::string::npos) << s.warnings().back();
}

}  // namespace
}  // namespace huruf::test
