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
            if (ads->FirstStart != kCoolDownRunning) {
                ads->is_AdMob_showPending();
                if (ads->ReadyAdOk != kInterstitialReady)
                    self.showFrame(kWaitLabel);
                else
                    ads->AdMob_setVisibility_F();
            } else {
                self.showFrame(kWaitLabel);
            }
            ads->ReadyAdOk = 0;
            break;
        case 18:
            if (!ads) return;
            ads->AdMob_showPending();
            ads->FirstStart = kCoolDownRunning;
            ads->startTimer();
            break;
        case 48:
            self.stop();
            if (!ads) return;
            ads->AdMob__BanerBaene_installx();
            ads->AdMob_setVisibility_T();
            break;
        default: break;
    }
}

}  // namespace huruf
