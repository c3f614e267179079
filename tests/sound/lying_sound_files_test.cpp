// Sound files that lie about themselves, each loaded as the app loads them and, when the
// loader lets them through, decoded for playback as a first play would: a lie is refused
// with a content error, or plays no more than was counted and says what is wrong.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ogg_files.h"
#include "platform/content/content_loader.h"
#include "platform/content/playback_format.h"
#include "platform/sound/playback_samples.h"
#include "sound_test_files.h"

namespace huruf {
namespace {

// An Ogg file whose setup header (its codebooks, on the second page) is garbage: the pages
// the loader reads are whole, the decoder cannot start.
std::string withBrokenCodebooks(std::string ogg) {
    const std::size_t second = ogg.find("OggS", 4);
    for (std::size_t i = second + 120; i < second + 400 && i < ogg.size(); ++i) ogg[i] = static_cast<char>(ogg[i] ^ 0x5A);
    return ogg;
}

// An Ogg file whose audio (past its first two pages) is garbage from a third of the way in
// to two thirds: the pages the loader reads are whole.
std::string withGarbledAudio(std::string ogg) {
    const std::size_t audio = ogg.find("OggS", ogg.find("OggS", 4) + 4), third = (ogg.size() - audio) / 3;
    for (std::size_t i = audio + third; i < audio + 2 * third; ++i) ogg[i] = static_cast<char>(ogg[i] * 7 + 3);
    return ogg;
}

TEST(LyingSoundFiles, AreRefusedOrPlayNoMoreThanWasCounted) {
    constexpr std::int64_t kHour = 3600;
    const std::string fiveSeconds = test::makeOgg(1, 8000, 5 * 8000);
    // Opus's granules count 48 kHz frames after the pre-skip (the encoder's look-ahead).
    const std::string fiveOpusSeconds = test::makeOpus(1, 5 * 48000);
    const std::int64_t preSkip = std::int64_t(static_cast<unsigned char>(fiveOpusSeconds[28 + 10])) |
                                 std::int64_t(static_cast<unsigned char>(fiveOpusSeconds[28 + 11])) << 8;
    struct Row {
        const char* name;
        std::string file;
        std::string refusal;  // empty: the pack loads
        std::uint64_t playedFrames = 0;  // at the playback rate, at least
        std::string problem = {};        // what the log says, once
        std::uint64_t slack = 0;         // frames played beyond playedFrames at most
    } rows[] = {
        {"9 KB of stereo whose last page claims 2^62 + 22050 frames",
         test::withLastGranule(test::makeOgg(2, 22050, 4000), (std::int64_t(1) << 62) + 22050),
         "the pack's sounds take more than 1024 MiB once decoded"},
        {"ten hours at 8 kHz: 3.2 GB once converted", test::withLastGranule(fiveSeconds, 10 * kHour * 8000),
         "the pack's sounds take more than 1024 MiB once decoded"},
        {"five seconds whose last page claims one", test::withLastGranule(fiveSeconds, 8000), "", 22050,
         "sound \"s\" is damaged: its stream runs past its measured length; it plays up to there"},
        // The decoder does not trim the last block to a length that lies past it.
        {"five seconds whose last page claims an hour", test::withLastGranule(fiveSeconds, kHour * 8000), "",
         5 * 22050, "", 22050 / 4},
        {"codebooks that are garbage", withBrokenCodebooks(fiveSeconds), "", 0,
         "sound \"s\" stays silent: its file is not an Ogg Vorbis file"},
        {"an honest file", fiveSeconds, "", 5 * 22050},
        {"Opus whose last page claims 2^62 frames", test::withLastGranule(fiveOpusSeconds, std::int64_t(1) << 62),
         "the pack's sounds take more than 1024 MiB once decoded"},
        {"Opus whose header claims three channels", test::withByte(fiveOpusSeconds, 28 + 9, 3),
         "file \"s.ogg\" has 3 channels; expected 1 or 2"},
        {"Opus whose last page ends before its pre-skip", test::withLastGranule(fiveOpusSeconds, preSkip - 1),
         "file \"s.ogg\" is an Ogg Opus file without a length"},
        {"five seconds of Opus whose last page claims one", test::withLastGranule(fiveOpusSeconds, preSkip + 48000),
         "", 22050,
         "sound \"s\" is damaged: its stream runs past its measured length; it plays up to there"},
        {"five seconds of Opus whose last page claims an hour",
         test::withLastGranule(fiveOpusSeconds, preSkip + kHour * 48000), "", 5 * 22050, "", 22050 / 4},
        {"Opus whose audio is garbage from a third of the way to two thirds", withGarbledAudio(fiveOpusSeconds), "", 0,
         "sound \"s\" is damaged part way; it plays with the damaged part left out", 5 * 22050},
        {"an honest Opus file", fiveOpusSeconds, "", 5 * 22050},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ContentPack> pack;
        try {
            pack = test::soundPack({{"s", R"({"file": "s.ogg"})"}}, {{"s.ogg", row.file}});
        } catch (const ContentError& e) {
            EXPECT_EQ(e.pointer(), "/sounds/s/file");
            EXPECT_EQ(e.problem(), row.refusal);
            continue;
        }
        ASSERT_EQ(row.refusal, "") << "the pack loaded";
        const SoundAsset& sound = pack->sounds.at("s");
        const PlaybackSamples played = decodeForPlayback(sound);
        EXPECT_GE(played.samples.size(), row.playedFrames * 2);
        EXPECT_LE(played.samples.size(), (row.playedFrames + row.slack) * 2);
        EXPECT_LE(played.samples.size() * sizeof(std::int16_t), content::playbackByteSize(sound).value());
        EXPECT_EQ(played.problem, row.problem);
    }
}

}  // namespace
}  // namespace huruf
