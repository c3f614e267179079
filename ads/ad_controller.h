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

class AdController {
public:
    explicit AdController(BehaviourServices& runtime) : m_runtime(runtime) {}

    // Start-up's set-up: network, audience tags, initialisation, banner request.
    void setUp();

    void AdMob_setVisibility_T();
    void AdMob_setVisibility_F();
    void AdMob__BanerBaene_installx();
    void AdMob_showPending();
    void is_AdMob_showPending();
    void startTimer();
    void onTimerComplete();

    std::int32_t ReadyAdOk = 0;
    std::int32_t FirstStart = 0;
    std::int32_t X = 0;

private:
    void onBannerHandedOver(std::shared_ptr<BannerView> view);
    void setBannerVisible(bool visible);
    // Requests leave only once the audience tags are applied to the SDK.
    bool audienceTagsApplied() const;
    bool interstitialsAvailable() const;

    BehaviourServices& m_runtime;
    std::shared_ptr<BannerView> _adView;
    std::optional<RequestConfiguration> requestConfiguration;
    std::shared_ptr<Interstitial> _interstitial;
    std::shared_ptr<Timer> timer;
};

// The root behaviour implements this; clips reach the controller through the root.
class AdHost {
public:
    virtual ~AdHost() = default;
    // Null until the root's start-up has made it.
    virtual AdController* adController() = 0;
};

// The controller of the root of `clip`'s tree, or null when the root has none.
AdController* adControllerOf(const Clip& clip);

}  // namespace huruf
