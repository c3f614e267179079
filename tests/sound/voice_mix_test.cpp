// The device's buffer filled from the voices playing: one voice is copied, several add up
// clipped to 16 bits, silence follows an end, and a voice that ended goes.

#include <gtest/gtest.h>

#include <vector>

#include "platform/sound/voice_mix.h"

namespace huruf {
namespace {

PlaybackSamples samples(std::vector<std::int16_t> values) { return PlaybackSamples{std::move(values), {}}; }

TEST(VoiceMix, VoicesAddUpClippedAndGoAtTheirEnd) {
    const PlaybackSamples loud = samples({30000, -30000, 100, -100, 5});
    const PlaybackSamples soft = samples({5000, -5000, 1, 1});
    std::vector<Voice> voices{{&loud, 0, {}}, {&soft, 0, {}}};
    std::vector<std::int16_t> out(4, 7);
    EXPECT_TRUE(mixVoices(voices, out.data(), out.size())) << "the soft voice ended";
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768, 101, -99}));
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].samples, &loud);

    // One voice, then silence after its end.
    EXPECT_TRUE(mixVoices(voices, out.data(), out.size()));
    EXPECT_EQ(out, (std::vector<std::int16_t>{5, 0, 0, 0}));
    EXPECT_TRUE(voices.empty());
    EXPECT_FALSE(mixVoices(voices, out.data(), out.size()));
    EXPECT_EQ(out, (std::vector<std::int16_t>(4, 0)));
}

TEST(VoiceMix, AVoiceRewoundPlaysFromItsBeginning) {
    const PlaybackSamples tone = samples({1, 2, 3, 4, 5, 6});
    std::vector<Voice> voices{{&tone, 0, {}}};
    std::vector<std::int16_t> out(4);
    EXPECT_FALSE(mixVoices(voices, out.data(), out.size()));
    voices[0].at = 0;
    EXPECT_FALSE(mixVoices(voices, out.data(), out.size()));
    EXPECT_EQ(out, (std::vector<std::int16_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace huruf
