// The voice a panel says as it comes into view, on a small inline pack: a panel shown and
// hidden by code on a tap or a key (as the exit panel is), and inside it the clip that says
// "beep" each time the panel (or the clip it stands in) has come into view, never while it
// stays in view or hidden, over whatever else was playing; at rest it runs no frames; a clear
// warning for a name that labels nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/said_when_shown.h"
#include "activity_pack.h"
#include "platform/runtime/clip.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

// "beep" labelled `openBox` on frame 4, "chime" labelled `other` on frame 6 (right after
// openBox's frame and the one back): a voice must not run on into the next one's. A button
// `tap` on the root stands where the child taps.
std::string shownPack(const std::string& name) {
    return activityPack(R"("SaidWhenShown": {"frames": 7, "labels": {"openBox": 4, "other": 6},
            "sounds": [{"frame": 4, "sound": "beep"}, {"frame": 6, "sound": "chime"}], "layers": []},
            "Panel": {"frames": 1, "layers": [[{"symbol": "SaidWhenShown", "name": ")" + name + R"("}]]},
            "Frame": {"frames": 1, "layers": [[{"symbol": "Panel", "name": "panel", "visible": false}]]})",
                        R"({"symbol": "Frame", "name": "frame", "frames": [1, 2]},
                           {"symbol": "Key", "name": "tap", "frames": [1, 2], "x": 300})");
}

DisplayObject& object(ScriptSession& s, const std::string& path) {
    DisplayObject* found = s.root().child("frame");
    if (path == "panel") found = static_cast<Clip*>(found)->child("panel");
    return *found;
}

TEST(SaidWhenShown, SaysItsInstructionEachTimeItsPanelComesIntoViewOnATapOrAKey) {
    ScriptSession s(shownPack("openBox"), activityRegistry());
    s.run("tick 10\nclick tap\ntick 3");
    EXPECT_TRUE(s.takeLines("sound ").empty()) << "in a hidden panel, it says nothing";
    EXPECT_FALSE(s.get("frame/panel/openBox")["playing"].get<bool>()) << "at rest it runs no frames";

    const struct {
        const char* what;
        std::string hide, show, input;  // hidden before, shown to bring it into view, on what input
        int ticks;
    } rows[] = {
        {"the panel shown on a tap", "", "panel", "click tap", 30},
        {"hidden and shown again on a key", "panel", "panel", "key a", 30},
        {"the clip the panel stands in shown again", "frame", "frame", "click tap", 30},
        {"shown again at once, while its voice plays", "panel", "panel", "click tap", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.hide.empty()) {
            object(s, row.hide).setVisible(false);
            s.run(row.input + "\ntick 3");
            EXPECT_TRUE(s.takeLines("sound ").empty()) << "hidden, it says nothing";
        }
        object(s, row.show).setVisible(true);
        s.run(row.input + "\ntick " + std::to_string(row.ticks));
        const std::vector<std::string> lines = s.takeLines("sound ");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("sound stop-all", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], "sound start beep") << "its own voice once, not the next one's";
        // Taps while it stays in view say nothing more.
        s.run("tick 10\nclick tap\ntick 3");
        EXPECT_TRUE(s.takeLines("sound start").empty());
    }
    EXPECT_FALSE(s.get("frame/panel/openBox")["playing"].get<bool>());
}

TEST(SaidWhenShown, ANameThatLabelsNoInstructionWarnsAndStaysSilent) {
    ScriptSession s(shownPack("nothing"), activityRegistry());
    s.run("tick 1");
    object(s, "panel").setVisible(true);
    s.run("click tap\ntick 10");
    EXPECT_TRUE(s.takeLines("sound ").empty());
    ASSERT_FALSE(s.warnings().empty());
    EXPECT_NE(s.warnings().back().find("no instruction labelled \"nothing\""), std::string::npos) << s.warnings().back();
}

}  // namespace
}  // namespace huruf::test
