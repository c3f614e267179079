#include "ads/ad_controller.h"

#include <exception>
#include <string>

#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"

namespace huruf {

namespace {

constexpr const char* kNoAdMessage = " no ad present to change visibility of!";
constexpr int kCoolDownIntervalMs = 1000;
constexpr int kCoolDownRepeats = 60;

}  // namespace

AdController* adControllerOf(const Clip& clip) {
    auto* host = dynamic_cast<AdHost*>(clip.root().behaviour());
    return host ? host->adController() : nullptr;
}

void AdController::setUp() {
    try {
        AdSdk* sdk = m_runtime.ads();
        if (!sdk || !sdk->isSupported() || !sdk->supportsAdMob()) return;
        sdk->setUpAdMob();
        RequestConfiguration configuration = sdk->requestConfiguration();
        configuration.tagForUnderAgeOfConsent = true;
        configuration.tagForChildDirectedTreatment = true;
        sdk->setRequestConfiguration(configuration);
        requestConfiguration = configuration;
        sdk->initialise();
        sdk->createBannerView([this](std::shared_ptr<BannerView> view) { onBannerHandedOver(std::move(view)); });
    } catch (const std::exception& e) {
        m_runtime.log().write(e.what());
    }
}

void AdController::onBannerHandedOver(std::shared_ptr<BannerView> view) {
    try {
        if (!view || !audienceTagsApplied()) return;
        _adView = std::move(view);
        _adView->setUnitId(HURUF_BANNER_UNIT_ID);
        _adView->setSize(BannerSize::Adaptive);
        _adView->setAlignment(HorizontalAlign::Center, VerticalAlign::Bottom);
        _adView->load(AdRequest{});
        _adView->show();
    } catch (const std::exception& e) {
        m_runtime.log().write(e.what());
    }
}

bool AdController::audienceTagsApplied() const {
    return requestConfiguration && requestConfiguration->tagForUnderAgeOfConsent &&
           requestConfiguration->tagForChildDirectedTreatment;
}

bool AdController::interstitialsAvailable() const {
    const AdSdk* sdk = m_runtime.ads();
    return sdk && sdk->isSupported() && sdk->supportsAdMob() && sdk->interstitialsSupported();
}

void AdController::setBannerVisible(bool visible) {
    try {
        if (!_adView) {
            m_runtime.log().write(kNoAdMessage);
            return;
        }
        visible ? _adView->show() : _adView->hide();
    } catch (const std::exception&) {
        m_runtime.log().write(kNoAdMessage);
    }
}

void AdController::AdMob_setVisibility_T() { setBannerVisible(true); }
void AdController::AdMob_setVisibility_F() { setBannerVisible(false); }

void AdController::AdMob__BanerBaene_installx() {
    m_runtime.log().write("loadInterstitial");
    try {
        if (!interstitialsAvailable() || !audienceTagsApplied()) return;
        if (!_interstitial) {
            AdSdk* sdk = m_runtime.ads();
            _interstitial = sdk->createInterstitial();
            _interstitial->setUnitId(HURUF_INTERSTITIAL_UNIT_ID);
            _interstitial->bind(EventType::Dismissed, "dismissedHandler", [this](Event&) {
                try {
                    _interstitial->load(AdRequest{});
                } catch (const std::exception& e) {
                    m_runtime.log().write(e.what());
                }
            });
            _interstitial->bind(EventType::Shown, "showHandler", [](Event&) {});
            _interstitial->bind(EventType::FailedToShow, "failedToShowHandler", [](Event&) {});
        }
        _interstitial->load(AdRequest{});
    } catch (const std::exception& e) {
        m_runtime.log().write(e.what());
    }
}

void AdController::AdMob_showPending() {
    m_runtime.log().write("showInterstitial");
    try {
        if (!_interstitial) return;
        if (_interstitial->isLoaded()) {
            m_runtime.stopAllSounds();
            _interstitial->show();
        } else {
            _interstitial->load(AdRequest{});
        }
    } catch (const std::exception&) {
        m_runtime.log().write(kNoAdMessage);
    }
}

void AdController::is_AdMob_showPending() {
    try {
        if (!_interstitial) return;
        if (_interstitial->isLoaded())
            ReadyAdOk = 111;
        else
            _interstitial->load(AdRequest{});
    } catch (const std::exception&) {
        // Ignored: ReadyAdOk stays as it was and the ad break skips.
    }
}

void AdController::startTimer() {
    X = 0;
    // A timer of an earlier call is left running.
    timer = m_runtime.createTimer(kCoolDownIntervalMs, kCoolDownRepeats);
    timer->bind(EventType::TimerComplete, "onTimerComplete", [this](Event&) { onTimerComplete(); });
    timer->start();
}

void AdController::onTimerComplete() {
    FirstStart = 222;
    X = 1;
    m_runtime.log().write("الوقت انتهى. X = " + std::to_string(X));
}

}  // namespace huruf
