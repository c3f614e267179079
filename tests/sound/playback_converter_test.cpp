// Converting to the playback form: what comes out is what the loader counted (exactly in
// stereo, half in mono), the signal survives the change of rate and channels, blocks may be
// cut anywhere, and a pack plays in mono only when all its sounds are mono.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/content/playback_format.h"
#include "platform/sound/playback_converter.h"
#include "platform/sound/playback_samples.h"
#include "sound_test_files.h"

namespace huruf {
namespace {

using content::kPlaybackRate;

// Feeds the samples to a converter in pieces of `block` frames, the last one shorter when they do
// not divide evenly. `block` must be at least 1, or the loop would never advance. Empty input
// takes nothing and goes straight to finish().
std::vector<std::int16_t> convert(int rate, int channels, const std::vector<std::int16_t>& in, std::size_t block,
                                  int outChannels = 2) {
    // The converter is told the total number of input frames before it sees any of them.
    PlaybackConverter converter(rate, channels, in.size() / std::size_t(channels), outChannels);
    const std::size_t step = block * std::size_t(channels);
    for (std::size_t at = 0; at < in.size(); at += step)
        converter.take(std::span(in).subspan(at, std::min(step, in.size() - at)));
    return converter.finish();
}

TEST(PlaybackConverter, MakesExactlyTheCountedSizeAtEveryRate) {
    // Most rows do not convert to a whole number of frames, so they pin the rounding: at 22050
    // output frames a second, 8001 frames at 8000 Hz come to 22052.76. A single frame and an empty
    // file are the smallest cases.
    struct Row {
        int rate, channels, frames;
    } rows[] = {{1000, 1, 7},      {8000, 1, 8001},  {11025, 2, 5000}, {22050, 1, 22050}, {22050, 2, 1},
                {44100, 2, 44101}, {48000, 1, 4800}, {192000, 2, 1917}, {16000, 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.rate) + " Hz, " + std::to_string(row.channels) + " channels, " +
                     std::to_string(row.frames) + " frames");
        const std::int16_t level = 1234;
        auto pack = test::soundPack({{"s", R"({"file": "s.wav"})"}},
                                    {{"s.wav", test::constantWav(row.channels, row.rate, row.frames, level)}});
        const SoundAsset& sound = pack->sounds.at("s");
        for (const int out : {2, 1}) {
            SCOPED_TRACE(std::to_string(out) + " playing");
            const PlaybackSamples played = decodeForPlayback(sound, out);
            EXPECT_EQ(played.problem, "");
            // playbackByteSize counts the stereo form. Played in stereo the factor is 2 / 2, and
            // in mono the bytes are doubled first: 100 mono samples are 200 bytes, which must
            // match 400 counted.
            EXPECT_EQ(played.samples.size() * sizeof(std::int16_t) * 2 / std::size_t(out),
                      content::playbackByteSize(sound));
            EXPECT_EQ(played.samples.size() % std::size_t(out), 0u);
            // Interpolating between equal values and averaging equal channels must both leave the
            // level alone. ASSERT stops at the first wrong sample instead of reporting thousands.
            for (std::int16_t s : played.samples) ASSERT_EQ(s, level) << "a constant stays constant";
        }
    }
}

TEST(PlaybackConverter, InterpolatesBetweenFramesAndKeepsChannelsApart) {
    // A ramp at half the playback rate: every second output frame falls between two input
    // frames, half way.
    std::vector<std::int16_t> ramp;
    // Frame k holds 100k on the left and -100k on the right, so swapped or mixed channels would
    // show in the sign.
    for (int k = 0; k < 100; ++k) ramp.insert(ramp.end(), {std::int16_t(k * 100), std::int16_t(-k * 100)});
    const std::vector<std::int16_t> out = convert(kPlaybackRate / 2, 2, ramp, 100);
    ASSERT_EQ(out.size(), 200u * 2);
    // Here j counts output frames, and frame j lies at input position j / 2: frame 3 falls between
    // 100 and 200 and gives 150. The last two frames are left out because frame 199 has no later
    // input to move towards, and stays at 9900 instead of reaching 9950.
    for (std::size_t j = 0; j + 2 < out.size() / 2; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(out[2 * j], std::int16_t(j * 50));
        EXPECT_EQ(out[2 * j + 1], -std::int16_t(j * 50));
    }
    // The last input frame is held to the end.
    EXPECT_EQ(out[out.size() - 2], 9900);

    // One channel plays on both; at the playback rate nothing else changes.
    const std::vector<std::int16_t> mono{5, -7, 32767, -32768};
    EXPECT_EQ(convert(kPlaybackRate, 1, mono, 4),
              (std::vector<std::int16_t>{5, 5, -7, -7, 32767, 32767, -32768, -32768}));
    EXPECT_EQ(convert(kPlaybackRate, 1, mono, 4, 1), mono) << "mono plays as it is";
    // Played in mono, two channels become their mean, interpolated alike.
    const std::vector<std::int16_t> mixed = convert(kPlaybackRate / 2, 2, ramp, 100, 1);
    ASSERT_EQ(mixed.size(), 200u);
    for (std::int16_t s : mixed) EXPECT_EQ(s, 0);
    // The first pair adds up to 65534, beyond 16 bits, so the mean has to be taken in a wider
    // type. The last pair gives (100 - 50) / 2 = 25.
    const std::vector<std::int16_t> loud{32767, 32767, -32768, -32768, 100, -50};
    EXPECT_EQ(convert(kPlaybackRate, 2, loud, 3, 1), (std::vector<std::int16_t>{32767, -32768, 25}));
}

TEST(PlaybackConverter, APackPlaysInMonoOnlyWhenEverySoundIsMono) {
    const std::string tone = R"({"tone": {"hz": 440, "seconds": 0.5}})";
    struct Row {
        std::vector<int> fileChannels;
        int expected;
    } rows[] = {{{}, 1}, {{1}, 1}, {{1, 1}, 1}, {{1, 2}, 2}, {{2}, 2}};
    // The tone is in every pack, so the row without files shows that a tone alone counts as mono.
    // One stereo file beside a mono one is enough to give 2.
    for (const Row& row : rows) {
        std::map<std::string, std::string> sounds{{"tone", tone}};
        std::map<std::string, std::string> files;
        for (std::size_t i = 0; i < row.fileChannels.size(); ++i) {
            const std::string name = "f" + std::to_string(i) + ".wav";
            sounds["s" + std::to_string(i)] = R"({"file": ")" + name + R"("})";
            files[name] = test::constantWav(row.fileChannels[i], 22050, 100, 1);
        }
        EXPECT_EQ(content::playbackChannels(*test::soundPack(sounds, files)), row.expected) << row.fileChannels.size();
    }
}

TEST(PlaybackConverter, BlocksCutAnywhereGiveTheSameSound) {
    // The fixed seed repeats the same noise on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    for (const int rate : {8000, 22050, 44100, 96000}) {
        for (const int channels : {1, 2}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
            // 3001 frames are no multiple of 7 or 1024, so those runs end on a short block, of 5
            // and 953 frames.
            std::vector<std::int16_t> in(std::size_t(3001 * channels));
            for (std::int16_t& s : in) s = std::int16_t(sample(random));
            for (const int out : {2, 1}) {
                const std::vector<std::int16_t> whole = convert(rate, channels, in, 3001, out);
                // With blocks of one frame, each pair of neighbouring input frames is split
                // between two calls, so this holds only if the converter carries what it needs
                // from one take() to the next.
                for (const std::size_t block : {1u, 7u, 1024u})
                    EXPECT_EQ(convert(rate, channels, in, block, out), whole);
            }
        }
    }
}

}  // namespace
}  // namespace huruf
