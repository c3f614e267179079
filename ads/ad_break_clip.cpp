/*
 * Runs an ad break along the timeline, with the root's controller carrying the flags from frame to
 * frame. Frame 2 is the gate: it leaves for the wait label unless an interstitial is loaded and no
 * cool-down runs.
 */
#include "ads/ad_break_clip.h"

#include "ads/ad_controller.h"
#include "platform/runtime/clip.h"

namespace huruf {

void AdBreakClip::frameAction(Clip& self, int frame) {
    const AdRef ads = adControllerOf(self);
    switch (frame) {
        case 2:
            if (!ads) {
                self.showFrame(kWaitLabel);
                return;
            }
            if (ads->coolDownState != kCoolDownRunning) {
                ads->checkInterstitialReady();
                if (ads->interstitialReady != kInterstitialReady)
                    self.showFrame(kWaitLabel);
                else
                    ads->hideBanner();
            } else {
                self.showFrame(kWaitLabel);
            }
            // Used up on each pass, so the next break relies on a new check.
            ads->interstitialReady = 0;
            break;
        case 18:
            if (!ads) return;
            ads->showInterstitial();
            // `startCoolDown` does not set this state itself; `endCoolDown` later replaces it.
            ads->coolDownState = kCoolDownRunning;
            ads->startCoolDown();
            break;
        case 48:
            self.stop();
            if (!ads) return;
            ads->requestInterstitial();
            ads->showBanner();
            break;
        default: break;
    }
}

}  // namespace huruf
