/*
 * Wraps the advertising SDK for the clips, which reach it through the root. `setUp` applies the
 * audience tags, initialises the SDK and asks for a banner view, which arrives later through a
 * callback. Banner and interstitial loads depend on those tags having been recorded. The ad breaks
 * then check, show and request the one interstitial, while a timer moves the cool-down flags on.
 * SDK exceptions are caught within each operation and do not reach the clips.
 */
#include "ads/ad_controller.h"

#include <exception>
#include <string>

#include "platform/log/debug_log.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {

constexpr const char* kNoAdMessage = " no ad present to change visibility of!";
constexpr int kCoolDownIntervalMs = 1000;
// 60 ticks of 1000 ms make the 60-second cool-down.
constexpr int kCoolDownRepeats = 60;

}  // namespace

AdRef adControllerOf(const Clip& clip) {
    // The cast gives null both when the root has no behaviour and when its behaviour is no
    // `AdHost`; either way the handle is empty.
    auto* host = dynamic_cast<AdHost*>(clip.root().behaviour());
    return AdRef(host ? host->adController() : nullptr);
}

void AdController::setUp() {
    try {
        AdSdk* sdk = m_runtime.ads();
        if (!sdk || !sdk->isSupported() || !sdk->supportsNetwork()) return;
        sdk->setUpNetwork();
        // Starts from the SDK's current configuration, so settings other than the two tags are
        // kept.
        RequestConfiguration configuration = sdk->requestConfiguration();
        configuration.tagForUnderAgeOfConsent = true;
        configuration.tagForChildDirectedTreatment = true;
        sdk->setRequestConfiguration(configuration);
        // Recorded only after the SDK has accepted the tags: if an earlier call throws, this stays
        // empty and `audienceTagsApplied` keeps holding requests back.
        m_requestConfiguration = configuration;
        sdk->initialise();
        // The callback captures `this`, so the controller must still exist when the view is handed
        // over.
        sdk->createBannerView([this](std::shared_ptr<BannerView> view) { onBannerHandedOver(std::move(view)); });
    } catch (const std::exception& e) {
        m_runtime.log().write(e.what());
    }
}

void AdController::onBannerHandedOver(std::shared_ptr<BannerView> view) {
    try {
        // A null view leaves `m_adView` unset, and later show or hide calls then only log a
        // message.
        if (!view || !audienceTagsApplied()) return;
        m_adView = std::move(view);
        m_adView->setUnitId(HURUF_BANNER_UNIT_ID);
        m_adView->setSize(BannerSize::Adaptive);
        m_adView->setAlignment(HorizontalAlign::Center, VerticalAlign::Bottom);
        m_adView->load(AdRequest{});
        m_adView->show();
    } catch (const std::exception& e) {
        m_runtime.log().write(e.what());
    }
}

bool AdController::audienceTagsApplied() const {
    return m_requestConfiguration && m_requestConfiguration->tagForUnderAgeOfConsent &&
           m_requestConfiguration->tagForChildDirectedTreatment;
}

// Asks the SDK afresh on each call, and stops at the first failed test, so a null SDK is never
// dereferenced.
bool AdController::interstitialsAvailable() const {
    const AdSdk* sdk = m_runtime.ads();
    return sdk && sdk->isSupported() && sdk->supportsNetwork() && sdk->interstitialsSupported();
}

void AdController::setBannerVisible(bool visible) {
    try {
        if (!m_adView) {
            m_runtime.log().write(kNoAdMessage);
            return;
        }
        visible ? m_adView->show() : m_adView->hide();
    } catch (const std::exception&) {
        m_runtime.log().write(kNoAdMessage);
    }
}

void AdController::showBanner() { setBannerVisible(true); }
void AdController::hideBanner() { setBannerVisible(false); }

void AdController::requestInterstitial() {
    m_runtime.log().write("loadInterstitial");
    try {
        if (!interstitialsAvailable() || !audienceTagsApplied()) return;
        // Creation and binding happen once; later calls skip to the load and reuse the same object
        // with its handlers.
        if (!m_interstitial) {
            AdSdk* sdk = m_runtime.ads();
            m_interstitial = sdk->createInterstitial();
            m_interstitial->setUnitId(HURUF_INTERSTITIAL_UNIT_ID);
            // Dismissal loads the next advert at once, without waiting for another request.
            m_interstitial->bind(EventType::Dismissed, "dismissedHandler", [this](Event&) {
                // Needs its own guard: the handler runs after the enclosing `try` has been left.
                try {
                    m_interstitial->load(AdRequest{});
                } catch (const std::exception& e) {
                    m_runtime.log().write(e.what());
                }
            });
            m_interstitial->bind(EventType::Shown, "showHandler", [](Event&) {});
            m_interstitial->bind(EventType::FailedToShow, "failedToShowHandler", [](Event&) {});
        }
        m_interstitial->load(AdRequest{});
    } catch (const std::exception& e) {
        m_runtime.log().write(e.what());
    }
}

void AdController::showInterstitial() {
    m_runtime.log().write("showInterstitial");
    try {
        if (!m_interstitial) return;
        if (m_interstitial->isLoaded()) {
            // Silences the app first, so its sounds do not play under the advert.
            m_runtime.stopAllSounds();
            m_interstitial->show();
        } else {
            // Nothing is shown this time; the load serves a later break.
            m_interstitial->load(AdRequest{});
        }
    } catch (const std::exception&) {
        m_runtime.log().write(kNoAdMessage);
    }
}

void AdController::checkInterstitialReady() {
    try {
        // With no interstitial yet, the flag keeps its value, which the ad break reads as not
        // ready unless it is 111.
        if (!m_interstitial) return;
        if (m_interstitial->isLoaded())
            interstitialReady = kInterstitialReady;
        else
            m_interstitial->load(AdRequest{});
    } catch (const std::exception&) {
        // Ignored: interstitialReady stays as it was and the ad break skips.
    }
}

void AdController::startCoolDown() {
    // Cleared here and set to 1 by `endCoolDown`; `coolDownState` is left to the caller.
    coolDownEnded = 0;
    // A timer of an earlier call is left running.
    m_timer = m_runtime.createTimer(kCoolDownIntervalMs, kCoolDownRepeats);
    // Reacts to the timer's completion, not to its single ticks, so the state changes once, after
    // the last repeat.
    m_timer->bind(EventType::TimerComplete, "onTimerComplete", [this](Event&) { endCoolDown(); });
    m_timer->start();
}

void AdController::endCoolDown() {
    coolDownState = kCoolDownOver;
    coolDownEnded = 1;
    m_runtime.log().write("الوقت انتهى. X = " + std::to_string(coolDownEnded));
}

}  // namespace huruf
