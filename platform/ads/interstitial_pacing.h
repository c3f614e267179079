#pragma once
// The promise to families, kept beneath the app: whatever the app asks, and whatever a pack
// makes it ask, no interstitial goes on screen within a minute of the last one. Every
// advertising SDK asks this before it puts an interstitial up; a show it refuses fails as
// any show can fail.

#include <cstdint>
#include <optional>
#include <string>

namespace huruf {

class InterstitialPacing {
public:
    static constexpr std::int64_t kGapUs = 60'000'000;

    // Why a show at `nowUs` would come too soon after the last, or nothing when it may.
    std::optional<std::string> refusal(std::int64_t nowUs) const;
    void shown(std::int64_t nowUs) { m_lastShownUs = nowUs; }

private:
    std::optional<std::int64_t> m_lastShownUs;
};

}  // namespace huruf
