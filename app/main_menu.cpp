/*
 * Drives navigation from the menu frame. menuFrameAction binds a click handler for each table row,
 * and a click turns its row into one jump of the root. The back and menu keys take another path,
 * which picks the exit panel or the way home from the root's current scene and frame. Both reach
 * the banner through the root's ad controller, which RootClip creates before it calls
 * menuFrameAction.
 */
#include "app/main_menu.h"

#include <array>
#include <optional>
#include <string_view>

#include "ads/ad_controller.h"
#include "app/root_layout.h"
#include "platform/log/debug_log.h"
#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {

// Where a menu button leads after the root has shown the menu frame.
enum class GoTo { ShowFrameInScene, PlayIndexScene };

struct MenuButton {
    std::string_view button;
    std::string_view handler;
    GoTo goTo;
    int frame;  // of the root's current scene ("Scene 1"), or of the index scene
    bool hidesBanner;
};

// In "Scene 1", a002 leads to frame 23, global frame 64 + 23 - 1 = 86, and hides the banner. a003
// and d001 both lead to frame 10, but only a003 hides it.
constexpr std::array kMenuButtons{
    MenuButton{"a000", "aa", GoTo::ShowFrameInScene, 1, false},
    MenuButton{"a001", "ab", GoTo::ShowFrameInScene, 2, true},
    MenuButton{"a002", "ac", GoTo::ShowFrameInScene, 23, true},
    MenuButton{"a003", "ad", GoTo::ShowFrameInScene, 10, true},
    MenuButton{"a004", "ad4", GoTo::PlayIndexScene, 1, true},
    MenuButton{"b001", "ae", GoTo::ShowFrameInScene, 3, false},
    MenuButton{"b002", "af", GoTo::ShowFrameInScene, 4, false},
    MenuButton{"b003", "ag", GoTo::ShowFrameInScene, 5, false},
    MenuButton{"b004", "agg", GoTo::ShowFrameInScene, 6, false},
    MenuButton{"c001", "ah", GoTo::ShowFrameInScene, 8, false},
    MenuButton{"c002", "ai", GoTo::ShowFrameInScene, 9, false},
    MenuButton{"d001", "aj", GoTo::ShowFrameInScene, 10, false},
    MenuButton{"d002", "ak", GoTo::ShowFrameInScene, 11, false},
    MenuButton{"d003", "al", GoTo::ShowFrameInScene, 12, false},
    MenuButton{"d004", "am", GoTo::ShowFrameInScene, 13, false},
    MenuButton{"d005", "an", GoTo::ShowFrameInScene, 14, false},
    MenuButton{"d006", "ao", GoTo::ShowFrameInScene, 15, false},
    MenuButton{"d007", "ap", GoTo::ShowFrameInScene, 16, false},
    MenuButton{"d008", "aq", GoTo::ShowFrameInScene, 17, false},
    MenuButton{"d009", "ar", GoTo::ShowFrameInScene, 18, false},
    MenuButton{"d010", "ass", GoTo::ShowFrameInScene, 19, false},
    MenuButton{"d011", "at", GoTo::ShowFrameInScene, 20, false},
    MenuButton{"d012", "au", GoTo::ShowFrameInScene, 21, false},
    MenuButton{"d013", "av", GoTo::ShowFrameInScene, 22, false},
};

void hideBanner(Clip& root) {
    adControllerOf(root).hideBanner();
}

void showBanner(Clip& root) {
    adControllerOf(root).showBanner();
}

// Via the menu frame, even when the root already shows it.
void onMenuButton(Clip& root, const MenuButton& row) {
    const bool toIndex = row.goTo == GoTo::PlayIndexScene;
    // No scene means the root's current one. The index scene is played because its entry frame
    // must run on to the first page, where RootClip stops the root; the other targets are only
    // shown.
    jump(root, {.scene = toIndex ? std::optional<std::string_view>(root_layout::kIndexScene) : std::nullopt,
                .frame = row.frame,
                .play = toIndex,
                .stopSoundsBefore = true,
                .viaFrame1 = true,
                .stopSoundsAfter = true});
    if (row.hidesBanner) hideBanner(root);
}

// The close button: opens the exit panel without stopping sounds.
void openExitPanel(Clip& root) {
    root.at("ExitClipe").setVisible(true);
    hideBanner(root);
}

}  // namespace

void onBackOrMenuKey(Clip& root, Event& event) {
    BehaviourServices& runtime = root.runtime();
    runtime.log().write("aaaaaaaaaaaa1");
    // Other keys leave before the event is touched, so their default action and other listeners
    // are unaffected.
    if (event.key != Key::Back && event.key != Key::Menu) return;
    const Scene* scene = root.currentScene();
    // Frame 1 counts only together with the scene name, since frames are numbered within each
    // scene. Frame 2 of "Scene 1", frame 1 of "Scene 2" and a root without a current scene all
    // take the way home.
    if (scene && scene->name == root_layout::kMenuScene && root.frameInScene() == 1) {
        runtime.log().write("currentFrame == 1");
        runtime.stopAllSounds();
        root.at("ExitClipe").setVisible(true);
        hideBanner(root);
    } else {
        root.showFrame(1, root_layout::kMenuScene);
        root.showFrame(1, root_layout::kMenuScene);
        runtime.stopAllSounds();
        // Brings back the banner that rows such as a001 hid on the way to their screens.
        showBanner(root);
    }
    runtime.stopAllSounds();
    event.preventDefault();
    event.stopImmediatePropagation();
}

void menuFrameAction(Clip& root) {
    Clip* self = &root;
    root.at("button_x").bind(EventType::Press, "fl_CloseWindow", [self](Event&) { openExitPanel(*self); });
    root.runtime().keys().bind(EventType::KeyDown, "onKeyDown1", [self](Event& e) { onBackOrMenuKey(*self, e); });
    root.stop();
    // The handlers run after this function has returned. They may keep a reference to their row
    // because kMenuButtons has static storage; rows in a local table would dangle.
    for (const MenuButton& row : kMenuButtons)
        root.at(row.button).bind(EventType::Click, row.handler, [self, &row](Event&) { onMenuButton(*self, row); });
}

}  // namespace huruf
