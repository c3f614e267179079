// Sound files: WAV, Ogg Vorbis and Ogg Opus are told apart by their bytes, measured at load
// and decoded when first asked for; a pack built into the program is read in place.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ogg_files.h"
#include "platform/content/content_loader.h"
#include "platform/content/playback_format.h"
#include "test_files.h"

namespace huruf {
namespace {

std::string packWithSounds(const std::string& sounds) {
    return R"({"format": 1, "stage": {"width": 10, "height": 10, "fps": 24, "background": "#FFFFFF"},
               "sounds": {)" + sounds + R"(}, "symbols": {"RootClip": {}}})";
}

TEST(SoundFiles, FactsAtLoadSamplesWhenDecoded) {
    test::WavParams wav;
    wav.data = std::string("\x01\x00\xFF\x7F", 4);  // two 16-bit mono frames at 8000 Hz
    struct Row {
        const char* name;
        std::string file;
        SoundEncoding encoding;
        int channels, rate;
        std::uint64_t frames;
    } rows[] = {
        {"mono Vorbis", test::makeOgg(1, 16000, 8000), SoundEncoding::Vorbis, 1, 16000, 8000},
        {"stereo Vorbis", test::makeOgg(2, 44100, 3000), SoundEncoding::Vorbis, 2, 44100, 3000},
        {"one-frame Vorbis", test::makeOgg(1, 22050, 1), SoundEncoding::Vorbis, 1, 22050, 1},
        {"WAV", test::makeWav(wav), SoundEncoding::Wav, 1, 8000, 2},
        // Opus decodes at 48 kHz whatever rate went in; the pre-skip is not the sound's.
        {"mono Opus", test::makeOpus(1, 48000), SoundEncoding::Opus, 1, 48000, 48000},
        {"stereo Opus", test::makeOpus(2, 7000), SoundEncoding::Opus, 2, 48000, 7000},
        {"one-frame Opus", test::makeOpus(1, 1), SoundEncoding::Opus, 1, 48000, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The name says nothing: a file called .wav may be Vorbis and the other way round.
        for (const char* name : {"s.ogg", "s.wav", "s.bin"}) {
            auto pack = loadContentPackFromText(packWithSounds(R"("s": {"file": ")" + std::string(name) + R"("})"),
                                                "mem/content.json", test::memoryReader({{name, row.file}}));
            const SoundAsset& sound = pack->sounds.at("s");
            EXPECT_EQ(sound.encoding, row.encoding);
            EXPECT_EQ(sound.channels, row.channels);
            EXPECT_EQ(sound.sampleRate, row.rate);
            EXPECT_EQ(sound.frames, row.frames);
            EXPECT_DOUBLE_EQ(sound.seconds, double(row.frames) / row.rate);
            EXPECT_EQ(test::decodedSamples(sound).size(), row.frames * std::size_t(row.channels));
        }
    }
}

TEST(SoundFiles, LossySamplesFollowTheSignal) {
    // The encoded sines peak near 0.4 of full scale (Vorbis) and 12000 (Opus); lossy coding
    // keeps them near there.
    struct Row {
        const char* name;
        std::string file;
        std::size_t samples;
        int low, high;
    } rows[] = {
        {"Vorbis", test::makeOgg(1, 16000, 4000), 4000, 10000, 16000},
        {"Opus", test::makeOpus(1, 9600), 9600, 9000, 15000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto pack = loadContentPackFromText(packWithSounds(R"("s": {"file": "s.ogg"})"), "mem/content.json",
                                            test::memoryReader({{"s.ogg", row.file}}));
        const std::vector<std::int16_t> pcm = test::decodedSamples(pack->sounds.at("s"));
        ASSERT_EQ(pcm.size(), row.samples);
        int peak = 0;
        for (std::int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, row.low);
        EXPECT_LT(peak, row.high);
    }
}

TEST(SoundFiles, DamagePastTheHeadersDecodesWhatItCan) {
    std::string ogg = test::makeOgg(1, 16000, 160000);
    for (std::size_t i = ogg.size() * 3 / 4; i < ogg.size() * 3 / 4 + 200; ++i) ogg[i] = static_cast<char>(ogg[i] ^ 0x5A);
    auto pack = loadContentPackFromText(packWithSounds(R"("s": {"file": "s.ogg"})"), "mem/content.json",
                                        test::memoryReader({{"s.ogg", ogg}}));
    const SoundAsset& sound = pack->sounds.at("s");
    // The length is measured over what can still be read; decoding stops at the damage at latest.
    EXPECT_GT(sound.frames, 0u);
    EXPECT_LE(sound.frames, 160000u);
    EXPECT_LE(test::decodedSamples(sound).size(), 160000u);
}

TEST(SoundFiles, PackInMemoryIsReadInPlace) {
    static const std::string kOgg = test::makeOgg(1, 16000, 800);
    static const std::string kJson = packWithSounds(R"("s": {"file": "sounds/s.ogg"}, "t": {"tone": {"hz": 440, "seconds": 0.5}})");
    std::vector<std::string_view> done;
    auto pack = loadContentPackFromMemory(
        kJson, "(embedded)/content.json",
        [](const std::string& path) {
            return path == "sounds/s.ogg" ? std::optional<std::string_view>(kOgg) : std::nullopt;
        },
        [&](std::string_view bytes) { done.push_back(bytes); });
    // Told of the text once parsed and of the file once measured, so their pages can go.
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].data(), kJson.data());
    EXPECT_EQ(done[0].size(), kJson.size());
    EXPECT_EQ(done[1].data(), kOgg.data());
    EXPECT_EQ(done[1].size(), kOgg.size());
    const SoundAsset& sound = pack->sounds.at("s");
    EXPECT_EQ(sound.file.data(), kOgg.data()) << "a view of the program's bytes, not a copy";
    EXPECT_EQ(sound.ownedFile, nullptr);
    EXPECT_EQ(sound.frames, 800u);
    const SoundAsset& tone = pack->sounds.at("t");
    EXPECT_EQ(tone.encoding, SoundEncoding::Tone);
    EXPECT_EQ(tone.frames, 11025u);
    EXPECT_EQ(content::playbackByteSize(tone), 11025u * 4) << "counted as it plays: 16-bit stereo";
}

}  // namespace
}  // namespace huruf
