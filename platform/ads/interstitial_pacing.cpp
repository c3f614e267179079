/*
 * Compares the time of a proposed show with the last recorded one and explains a refusal in words.
 */
#include "platform/ads/interstitial_pacing.h"

namespace huruf {

std::optional<std::string> InterstitialPacing::refusal(std::int64_t nowUs) const {
    // Exactly 60,000,000 microseconds after the last show is allowed, one fewer is refused; before
    // any show nothing is refused.
    if (!m_lastShownUs || nowUs - *m_lastShownUs >= kGapUs) return std::nullopt;
    return "interstitial not shown: " + std::to_string((nowUs - *m_lastShownUs) / 1000) +
           " ms after the last one, and " + std::to_string(kGapUs / 1'000'000) + " s must pass between two";
}

}  // namespace huruf
