// The store makes a file's playback samples once, whichever of its sounds asks, on its own
// thread, and hands them over only when collected; kept within a budget, it lets go of the
// samples asked for longest ago that are not playing.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sound/playback_sample_store.h"
#include "sound_test_files.h"

namespace huruf {
namespace {

// Collects until nothing is outstanding, as a frame loop would, for at most ten seconds.
std::vector<const PlaybackSamples*> collectAll(PlaybackSampleStore& store) {
    std::vector<const PlaybackSamples*> all;
    for (int i = 0; i < 10000 && store.outstanding() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const PlaybackSamples* s : store.collect()) all.push_back(s);
    }
    return all;
}

TEST(PlaybackSampleStore, MakesAFilesSamplesOnceForAllItsSounds) {
    std::map<std::string, std::string> sounds;
    for (int i = 0; i < 20; ++i) sounds["s" + std::to_string(i)] = R"({"file": "one.wav"})";
    sounds["tone"] = R"({"tone": {"hz": 440, "seconds": 0.5}})";
    auto pack = test::soundPack(sounds, {{"one.wav", test::constantWav(1, 11025, 11025, 99)}});
    std::atomic<int> finished{0};
    PlaybackSampleStore store([&] { ++finished; });
    for (const auto& [id, sound] : pack->sounds) EXPECT_EQ(store.request(sound), nullptr) << id;
    EXPECT_EQ(store.outstanding(), 2u) << "one file and one tone";
    const auto collected = collectAll(store);
    EXPECT_EQ(collected.size(), 2u);
    EXPECT_EQ(finished, 2);
    const PlaybackSamples* file = store.find(pack->sounds.at("s0"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->samples.size(), 22050u * 2);
    for (const auto& [id, sound] : pack->sounds) {
        if (id == "tone") continue;
        EXPECT_EQ(store.request(sound), file) << id;
    }
    EXPECT_NE(store.find(pack->sounds.at("tone")), file);
    EXPECT_TRUE(store.collect().empty()) << "nothing is made twice";
}

TEST(PlaybackSampleStore, ASoundThatCannotBeDecodedIsMadeOnceAndStaysSilent) {
    auto pack = test::soundPack({{"s", R"({"file": "s.wav"})"}}, {{"s.wav", test::constantWav(1, 8000, 100, 1)}});
    // Damage that only decoding finds: the file now has fewer channels than were measured.
    SoundAsset damaged = pack->sounds.at("s");
    damaged.channels = 2;
    PlaybackSampleStore store;
    store.request(damaged);
    const auto collected = collectAll(store);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_TRUE(collected[0]->samples.empty());
    EXPECT_EQ(collected[0]->problem, "sound \"s\" stays silent: its file is not the WAV file that was measured");
    EXPECT_EQ(store.request(damaged), collected[0]);
    EXPECT_EQ(store.outstanding(), 0u);
}

TEST(PlaybackSampleStore, KeepsWithinABudgetDroppingTheLeastRecentlyUsedNotPlaying) {
    // Three files of one second each, mono: 44100 bytes apiece.
    std::map<std::string, std::string> sounds;
    std::map<std::string, std::string> files;
    for (const char* id : {"a", "b", "c"}) {
        sounds[id] = std::string(R"({"file": ")") + id + R"(.wav"})";
        files[std::string(id) + ".wav"] = test::constantWav(1, 22050, 22050, 5);
    }
    sounds["broken"] = R"({"file": "broken.wav"})";
    files["broken.wav"] = test::constantWav(1, 8000, 100, 1);
    auto pack = test::soundPack(sounds, files);
    SoundAsset broken = pack->sounds.at("broken");
    broken.channels = 2;  // stays silent: nothing is made for it
    const SoundAsset &a = pack->sounds.at("a"), &b = pack->sounds.at("b"), &c = pack->sounds.at("c");
    PlaybackSampleStore store({}, 1);
    const auto make = [&](const SoundAsset& s) {
        store.request(s);
        collectAll(store);
        return store.find(s);
    };
    make(broken);
    const PlaybackSamples* playingA = make(a);
    make(b);
    make(c);
    EXPECT_EQ(store.keptBytes(), 3u * 44100);
    store.request(b);  // b heard again: a is now the one heard longest ago, then c
    std::vector<const PlaybackSamples*> dropped;
    const auto note = [&](const PlaybackSamples* s) { dropped.push_back(s); };
    store.keepWithin(2 * 44100, [&](const PlaybackSamples* s) { return s == playingA; }, note);
    EXPECT_EQ(dropped.size(), 1u);
    EXPECT_EQ(store.find(c), nullptr) << "a plays, so c goes";
    EXPECT_NE(store.find(a), nullptr);
    EXPECT_EQ(store.keptBytes(), 2u * 44100);
    store.keepWithin(0, [](const PlaybackSamples*) { return false; }, note);
    EXPECT_EQ(dropped.size(), 3u);
    EXPECT_EQ(store.keptBytes(), 0u);
    EXPECT_NE(store.find(broken), nullptr) << "a silent sound is kept, so its problem is told once";
    // A dropped sound is made again when asked for.
    EXPECT_EQ(store.request(a), nullptr);
    EXPECT_EQ(store.outstanding(), 1u);
    collectAll(store);
    ASSERT_NE(store.find(a), nullptr);
    EXPECT_EQ(store.find(a)->samples.size(), 22050u);
}

}  // namespace
}  // namespace huruf
