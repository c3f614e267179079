#pragma once
// An advertising SDK for the headless driver and tests: configurable support, banner
// hand-over and interstitial outcomes; it reports what the app asks of it as lines. Like
// any SDK it keeps the interstitial pacing: a show too soon after the last one fails.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_sdk.h"
#include "platform/timer/clock.h"

namespace huruf {

enum class AdSupport { Full, Unsupported, NoInterstitial, SetupError };
enum class BannerHandover { Immediate, Deferred };
enum class LoadOutcome { Ok, Fail, Hold };
// The outcome named `ok`, `fail` or `hold`, as the driver's flags and commands write it.
std::optional<LoadOutcome> loadOutcomeNamed(std::string_view name);

struct SimulatedAdOptions {
    AdSupport support = AdSupport::Full;
    BannerHandover handover = BannerHandover::Immediate;
    LoadOutcome loads = LoadOutcome::Ok;
};

class SimulatedAdSdk : public AdSdk {
public:
    using Post = std::function<void(std::function<void()>)>;      // run at the next tick
    using Dispatch = std::function<void(std::function<void()>)>;  // run now, as a dispatch
    using Print = std::function<void(const std::string&)>;
    using Warn = std::function<void(std::string_view)>;            // why a show was refused

    SimulatedAdSdk(SimulatedAdOptions options, const Clock& clock, Post post, Dispatch dispatch, Print print,
                   Warn warn);
    ~SimulatedAdSdk() override;

    bool isSupported() const override;
    bool supportsNetwork() const override;
    void setUpNetwork() override;
    RequestConfiguration requestConfiguration() const override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    void initialise() override;
    void createBannerView(std::function<void(std::shared_ptr<BannerView>)> completion) override;
    bool interstitialsSupported() const override;
    std::shared_ptr<Interstitial> createInterstitial() override;

    // Script controls. Each returns false when there is nothing to act on.
    bool handOverBanner();
    void setLoadOutcome(LoadOutcome outcome);
    bool completeHeldLoad();
    void setShowFails(bool fails);
    bool dismiss();

    // For the state line: "absent", "shown", "hidden" and
    // "absent", "loading", "loaded", "failed", "showing".
    std::string bannerState() const;
    std::string interstitialState() const;
    int interstitialsCreated() const;
    // Whether `handOverBanner` and `completeHeldLoad` have something to act on now.
    bool bannerWaiting() const;
    bool loadHeld() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace huruf
