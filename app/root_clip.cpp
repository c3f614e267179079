#include "app/root_clip.h"

#include "app/main_menu.h"
#include "app/root_layout.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

using namespace root_layout;

std::optional<std::int32_t> RootClip::field(std::string_view name) const {
    if (!m_ads) return std::nullopt;
    if (name == "ReadyAdOk") return m_ads->interstitialReady;
    if (name == "FirstStart") return m_ads->coolDownState;
    if (name == "X") return m_ads->coolDownEnded;
    return std::nullopt;
}

void RootClip::startUp() {
    m_ads->setUp();
    m_ads->interstitialReady = 0;
    m_ads->hideBanner();
    m_ads->requestInterstitial();
    m_ads->coolDownState = kNoBreakYet;
    m_ads->coolDownEnded = 0;
}

void RootClip::frameAction(Clip& self, int frame) {
    if (!m_ads) m_ads = std::make_unique<AdController>(self.runtime());
    if (frame == kStartUp) {
        startUp();  // the root plays on through the intro
        return;
    }
    if (frame == kIntroAnimationStart) {
        self.at("aaaa").playFrom(2);
        return;
    }
    if (frame == kMenuFrame) {
        menuFrameAction(self);
        return;
    }
    if (frame == scene1(24) || frame == scene1(25) || frame == scene1(26)) {
        self.stop();
        return;
    }
    // Frames 27 and 28 of "Scene 1" forward to 25 and 26, counted in the current scene.
    if (frame == scene1(27)) {
        self.showFrame(25);
        return;
    }
    if (frame == scene1(28)) {
        self.showFrame(26);
        return;
    }
    if (frame >= kScene2First && frame <= kScene2Last) {
        m_ads->showBanner();
        if (frame != kScene2First) self.stop();  // the entry frame plays on to the first page
        return;
    }
    if (frame >= kFirstLessonFrame && frame <= kLastLessonFrame) {
        const bool lessonFirstFrame = (frame - kFirstLessonFrame) % 2 == 0;
        if (lessonFirstFrame) {
            m_ads->hideBanner();  // plays on to the lesson's second frame
        } else {
            self.stop();
            self.at("m01").playFrom(2);
        }
    }
}

}  // namespace huruf
