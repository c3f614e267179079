/*
 * Each button clip stops on its frame 1 and binds a click on its child "a" that ends in a jump.
 * One class serves every table row, as only the root's target frame differs; BannerHidingButton
 * moves itself instead.
 */
#include "app/root_frame_button.h"

#include <array>
#include <span>

#include "ads/ad_controller.h"
#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {

// With the root in "Scene 1", a click on Symbol121_2090 goes to frame 27, which RootClip forwards
// to 25.
constexpr std::array kRootFrameButtons{
    RootFrameButtonRow{"Symbol119_2087", 24},
    RootFrameButtonRow{"Symbol120_2088", 7},
    RootFrameButtonRow{"Symbol121_2090", 27},
    RootFrameButtonRow{"Symbol122_2092", 28},
};

constexpr int kBannerHidingButtonOwnFrame = 23;

}  // namespace

void RootFrameButton::frameAction(Clip& self, int frame) {
    if (frame != 1) return;
    self.stop();
    const int target = m_row.frame;
    // The click handler copies the root pointer and the frame number, so it does not reach back
    // into this behaviour object.
    Clip* root = &self.root();
    self.at("a").bind(EventType::Click, "a",
                      [root, target](Event&) { jump(*root, {.frame = target, .stopSoundsBefore = true}); });
}

void BannerHidingButton::frameAction(Clip& self, int frame) {
    if (frame != 1) return;
    self.stop();
    Clip* clip = &self;
    self.at("a").bind(EventType::Click, "a", [clip](Event&) {
        // The banner goes between the silence and the move, so no jump option covers it.
        clip->runtime().stopAllSounds();
        adControllerOf(*clip).hideBanner();
        jump(*clip, {.frame = kBannerHidingButtonOwnFrame});
    });
}

void registerRootFrameButtons(BehaviourRegistry& registry) {
    registry.addFamily<RootFrameButton>(std::span<const RootFrameButtonRow>(kRootFrameButtons));
    registry.add(BannerHidingButton::kSymbol, [] { return std::make_unique<BannerHidingButton>(); });
}

}  // namespace huruf
