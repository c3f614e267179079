#pragma once
// The advertising side of the root: the bottom banner, the one interstitial, the flags that
// pace ad breaks and the 60-second cool-down. Every advertising call is guarded: an error
// becomes a debug message and the app runs on without the advert.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ads/ad_sdk.h"
#include "platform/timer/timer.h"

namespace huruf {

class Clip;
class BehaviourServices;

// Values of the pacing flags, as the ad breaks read them.
inline constexpr std::int32_t kInterstitialReady = 111;  // interstitialReady: an interstitial is loaded
inline constexpr std::int32_t kCoolDownRunning = 1;      // coolDownState: an ad break started the cool-down
inline constexpr std::int32_t kCoolDownOver = 222;       // coolDownState: the cool-down has run out
inline constexpr std::int32_t kNoBreakYet = 333;         // coolDownState: set at start-up

class AdController {
public:
    explicit AdController(BehaviourServices& runtime) : m_runtime(runtime) {}

    // Start-up's set-up: network, audience tags, initialisation, banner request.
    void setUp();

    // The root's advertising operations, each with its original name beside it.
    void showBanner();              // AdMob_setVisibility_T
    void hideBanner();              // AdMob_setVisibility_F
    void requestInterstitial();     // AdMob__BanerBaene_installx: creates it once, then loads
    void showInterstitial();        // AdMob_showPending: shows it when loaded, else loads
    void checkInterstitialReady();  // is_AdMob_showPending: sets interstitialReady when loaded
    void startCoolDown();           // startTimer
    void endCoolDown();             // onTimerComplete, bound under that key

    // The pacing flags; the driver's state line shows them as ReadyAdOk, FirstStart and X.
    std::int32_t interstitialReady = 0;  // kInterstitialReady or 0
    std::int32_t coolDownState = 0;      // kNoBreakYet, kCoolDownRunning or kCoolDownOver
    std::int32_t coolDownEnded = 0;      // 1 once a cool-down has run out, 0 while one runs

private:
    void onBannerHandedOver(std::shared_ptr<BannerView> view);
    void setBannerVisible(bool visible);
    // Requests leave only once the audience tags are applied to the SDK.
    bool audienceTagsApplied() const;
    bool interstitialsAvailable() const;

    BehaviourServices& m_runtime;
    std::shared_ptr<BannerView> m_adView;
    std::optional<RequestConfiguration> m_requestConfiguration;
    std::shared_ptr<Interstitial> m_interstitial;
    std::shared_ptr<Timer> m_timer;
};

// The root behaviour implements this; clips reach the controller through the root.
class AdHost {
public:
    virtual ~AdHost() = default;
    // Null until the root's start-up has made it.
    virtual AdController* adController() = 0;
};

// The root's controller as a handle: the banner calls are skipped when there is none, as
// `Ref` skips steps on a missing child; test it before reading the flags.
class AdRef {
public:
    explicit AdRef(AdController* controller) : m_controller(controller) {}
    explicit operator bool() const { return m_controller != nullptr; }
    AdController* operator->() const { return m_controller; }
    void showBanner() const {
        if (m_controller) m_controller->showBanner();
    }
    void hideBanner() const {
        if (m_controller) m_controller->hideBanner();
    }

private:
    AdController* m_controller;
};

// The controller of the root of `clip`'s tree; empty when the root has none.
AdRef adControllerOf(const Clip& clip);

}  // namespace huruf
