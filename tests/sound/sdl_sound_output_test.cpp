// The window's sound output on SDL's dummy audio driver, polled as the frame loop polls it:
// samples are made off the loop, a sound starts when they are ready unless every sound was
// stopped first, one file makes one chunk, and the device is open only while something
// sounds.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "ogg_files.h"
#include "platform/player/sdl_sound_output.h"
#include "sound_test_files.h"

namespace huruf {
namespace {

class SdlSoundOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Polls every millisecond until `done`, for at most ten seconds.
    static bool pollUntil(SdlSoundOutput& output, const std::function<bool()>& done) {
        for (int i = 0; i < 10000; ++i) {
            output.poll();
            if (done()) return true;
            SDL_Delay(1);
        }
        return false;
    }

    std::ostringstream m_err;
};

TEST_F(SdlSoundOutputTest, ASoundStartsWhenItsSamplesAreReady) {
    auto pack = test::soundPack({{"s", R"({"tone": {"hz": 440, "seconds": 5}})"}});
    const SoundAsset& s = pack->sounds.at("s");
    SdlSoundOutput output(m_err);
    output.started(s, {1, 1, &s});
    output.started(s, {1, 1, &s});  // a restart while it waits still starts it once
    output.started(s, {2, 1, &s});  // another placement's start is a sound of its own
    EXPECT_EQ(output.waiting(), 2u) << "no samples are made on the caller's thread";
    EXPECT_EQ(output.channelsPlaying(), 0);
    ASSERT_TRUE(pollUntil(output, [&] { return output.waiting() == 0; })) << m_err.str();
    EXPECT_EQ(output.channelsPlaying(), 2);
    EXPECT_EQ(output.chunksMade(), 1u);
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(SdlSoundOutputTest, AStopAllBeforeTheSamplesAreReadyMeansTheSoundNeverStarts) {
    auto pack = test::soundPack({{"s", R"({"tone": {"hz": 440, "seconds": 5}})"}});
    const SoundAsset& s = pack->sounds.at("s");
    SdlSoundOutput output(m_err);
    output.started(s, {1, 1, &s});
    output.stoppedAll(1);
    ASSERT_TRUE(pollUntil(output, [&] { return output.decoding() == 0; }));
    output.poll();
    EXPECT_EQ(output.channelsPlaying(), 0);
    // Once the samples are ready, a start plays at once.
    output.started(s, {1, 1, &s});
    EXPECT_EQ(output.channelsPlaying(), 1);
}

TEST_F(SdlSoundOutputTest, SoundsNamingOneFileShareOneChunk) {
    std::map<std::string, std::string> sounds;
    for (int i = 0; i < 20; ++i) sounds["s" + std::to_string(i)] = R"({"file": "one.ogg"})";
    auto pack = test::soundPack(sounds, {{"one.ogg", test::makeOgg(1, 16000, 48000)}});
    SdlSoundOutput output(m_err);
    std::uint64_t serial = 0;
    for (const auto& [id, sound] : pack->sounds) output.started(sound, {++serial, 1, &sound});
    ASSERT_TRUE(pollUntil(output, [&] { return output.waiting() == 0; })) << m_err.str();
    EXPECT_EQ(output.chunksMade(), 1u);
    EXPECT_EQ(output.channelsPlaying(), 20);
}

TEST_F(SdlSoundOutputTest, ASoundThatCannotBeDecodedIsLoggedOnceAndStaysSilent) {
    std::string ogg = test::makeOgg(1, 8000, 8000);
    const std::size_t second = ogg.find("OggS", 4);
    for (std::size_t i = second + 120; i < second + 400; ++i) ogg[i] = static_cast<char>(ogg[i] ^ 0x5A);
    auto pack = test::soundPack({{"s", R"({"file": "s.ogg"})"}}, {{"s.ogg", ogg}});
    const SoundAsset& s = pack->sounds.at("s");
    SdlSoundOutput output(m_err);
    output.started(s, {1, 1, &s});
    ASSERT_TRUE(pollUntil(output, [&] { return output.waiting() == 0; }));
    output.started(s, {2, 1, &s});
    output.poll();
    EXPECT_EQ(m_err.str(), "huruf: sound \"s\" stays silent: its file is not an Ogg Vorbis file\n");
    EXPECT_EQ(output.channelsPlaying(), 0);
    EXPECT_FALSE(output.deviceOpen()) << "silence needs no device";
}

TEST_F(SdlSoundOutputTest, SamplesKeptStayWithinTheBudgetAndADroppedSoundPlaysAgain) {
    std::map<std::string, std::string> sounds;
    for (int i = 0; i < 6; ++i) sounds["s" + std::to_string(i)] = R"({"tone": {"hz": )" + std::to_string(300 + i) + R"(, "seconds": 1}})";
    auto pack = test::soundPack(sounds);
    const std::size_t oneSound = 22050 * 2;  // a second of mono
    SdlSoundOutput output(m_err, 1, std::chrono::seconds(5), 2 * oneSound);
    std::uint64_t serial = 0;
    const auto play = [&](const SoundAsset& s) {
        output.started(s, {++serial, 1, &s});
        return pollUntil(output, [&] { return output.waiting() == 0; }) && output.channelsPlaying() == 1;
    };
    for (const auto& [id, sound] : pack->sounds) {
        ASSERT_TRUE(play(sound)) << id << m_err.str();
        EXPECT_LE(output.samplesKeptBytes(), 2 * oneSound) << id;
        output.stoppedAll(1);
    }
    EXPECT_EQ(output.chunksMade(), 2u);
    // The first sound's samples went long ago; it is made again and heard.
    ASSERT_TRUE(play(pack->sounds.at("s0"))) << m_err.str();
    // While two sounds play, a third is made: what plays is kept, past the budget.
    output.started(pack->sounds.at("s1"), {++serial, 1, &pack->sounds.at("s1")});
    output.started(pack->sounds.at("s2"), {++serial, 1, &pack->sounds.at("s2")});
    ASSERT_TRUE(pollUntil(output, [&] { return output.waiting() == 0; })) << m_err.str();
    EXPECT_EQ(output.channelsPlaying(), 3);
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(SdlSoundOutputTest, TheDeviceIsOpenOnlyWhileSomethingSounds) {
    auto pack = test::soundPack({{"s", R"({"tone": {"hz": 440, "seconds": 0.05}})"}});
    const SoundAsset& s = pack->sounds.at("s");
    SdlSoundOutput output(m_err, 2, std::chrono::milliseconds(300));
    EXPECT_FALSE(output.deviceOpen()) << "nothing is opened before a sound starts";
    output.started(s, {1, 1, &s});
    ASSERT_TRUE(pollUntil(output, [&] { return output.channelsPlaying() == 1; })) << m_err.str();
    EXPECT_TRUE(output.deviceOpen());
    // The sound ends, and after a while of silence the device closes.
    ASSERT_TRUE(pollUntil(output, [&] { return !output.deviceOpen(); }));
    // A sound started now opens it again and is heard from its beginning.
    output.started(s, {1, 1, &s});
    EXPECT_TRUE(output.deviceOpen());
    EXPECT_EQ(output.channelsPlaying(), 1);
    EXPECT_TRUE(output.available());
}

}  // namespace
}  // namespace huruf
