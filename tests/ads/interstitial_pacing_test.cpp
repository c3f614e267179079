// The minute between two interstitials, at its boundary: the monkey counts a show exactly
// 60 s after the last as allowed, so the pacing must too.

#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/interstitial_pacing.h"

namespace huruf {
namespace {

TEST(InterstitialPacing, RefusesOnlyShowsWithinAMinuteOfTheLastOneShown) {
    struct Row {
        std::optional<std::int64_t> lastShownUs;
        std::int64_t nowUs;
        bool refused;
    };
    const Row rows[] = {
        {std::nullopt, 0, false},       // the first show of a run
        {0, 0, true},                   // the same instant
        {5'000'000, 64'999'999, true},  // a microsecond short
        {5'000'000, 65'000'000, false}, // a minute to the microsecond
        {5'000'000, 3'600'000'000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "last " << row.lastShownUs.value_or(-1) << " now " << row.nowUs);
        InterstitialPacing pacing;
        if (row.lastShownUs) pacing.shown(*row.lastShownUs);
        const std::optional<std::string> refusal = pacing.refusal(row.nowUs);
        EXPECT_EQ(refusal.has_value(), row.refused);
        if (refusal) {
            EXPECT_TRUE(refusal->starts_with("interstitial not shown: ")) << *refusal;
        }
    }
}

}  // namespace
}  // namespace huruf
