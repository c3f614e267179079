/*
 * Reads PCM WAV files held in memory, of 8 or 16 bits and one or two channels. Both entry points
 * go through readLayout, which walks the chunks, checks the format and returns a view of the
 * sample data. Loading takes just the facts from it; decoding parses the file again, turns the
 * samples into 16 bit and passes them on in blocks until the data or the cap ends.
 */
#include "platform/content/wav_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/content/asset_format_error.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

namespace {

std::uint32_t le32(std::string_view b, std::size_t at) {
    // Goes through unsigned char because plain char may be signed, and a byte such as 0x80 would
    // then spread its sign over the higher bits. The caller makes sure that four bytes are there.
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}

std::uint16_t le16(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<std::uint16_t>(u(0) | (u(1) << 8));
}

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

WavFormat readFormat(std::string_view chunk) {
    // The last field read below takes bytes 14 and 15, so 16 bytes are enough for all of them.
    if (chunk.size() < 16) throw AssetFormatError("is not a WAV file: its format chunk is too short");
    if (le16(chunk, 0) != 1) throw AssetFormatError("is not a PCM WAV file");
    WavFormat f;
    f.channels = le16(chunk, 2);
    // Capped at the largest int, so that a huge rate does not turn negative but fails the range
    // check below.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(le32(chunk, 4), 0x7fffffff));
    f.blockAlign = le16(chunk, 12);
    f.bits = le16(chunk, 14);
    if (f.bits != 8 && f.bits != 16)
        throw AssetFormatError("has " + std::to_string(f.bits) + "-bit samples; expected 8 or 16");
    if (f.channels != 1 && f.channels != 2)
        throw AssetFormatError("has " + std::to_string(f.channels) + " channels; expected 1 or 2");
    if (f.sampleRate < kMinWavRate || f.sampleRate > kMaxWavRate)
        throw AssetFormatError("has a sample rate of " + std::to_string(f.sampleRate) + " Hz; expected " +
                               std::to_string(kMinWavRate) + ".." + std::to_string(kMaxWavRate));
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. The check also rules out 0, by which the
    // frame counts would otherwise be divided.
    if (f.blockAlign != f.channels * f.bits / 8) throw AssetFormatError("is not a WAV file: its block size is wrong");
    return f;
}

}  // namespace

namespace {

struct WavLayout {
    WavFormat format;
    // A view into the caller's bytes, valid as long as they are.
    std::string_view data;
};

// Finds the format and data chunks, checking everything the samples depend on.
WavLayout readLayout(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw AssetFormatError("is not a WAV file");
    std::optional<WavFormat> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint64_t size = le32(bytes, at + 4);
        at += 8;
        // The loop condition left room for the 8 header bytes, so `at` is not past the end and the
        // subtraction cannot wrap.
        if (size > bytes.size() - at) throw AssetFormatError("is a truncated WAV file");
        std::string_view body = bytes.substr(at, static_cast<std::size_t>(size));
        if (id == "fmt ") {
            format = readFormat(body);
        } else if (id == "data") {
            if (!format) throw AssetFormatError("is not a WAV file: its data comes before its format");
            // The first data chunk ends the search; chunks with other names before it are skipped.
            return {*format, body};
        }
        // A chunk of 5 bytes moves on by 6. If the padding byte is missing at the end of the file,
        // `at` lands one past it and the loop ends.
        at += static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    throw AssetFormatError(format ? "is not a WAV file: it has no data" : "is not a WAV file: it has no format");
}

}  // namespace

void readWavFacts(std::string_view bytes, SoundAsset& sound) {
    WavLayout layout = readLayout(bytes);
    // Division drops an incomplete last frame: 10 bytes in frames of 4 make 2 frames.
    const std::size_t frames = layout.data.size() / static_cast<std::size_t>(layout.format.blockAlign);
    sound.encoding = SoundEncoding::Wav;
    sound.sampleRate = layout.format.sampleRate;
    sound.channels = layout.format.channels;
    sound.frames = frames;
    sound.seconds = static_cast<double>(frames) / layout.format.sampleRate;
}

DecodeEnd decodeWav(std::string_view bytes, int channels, FrameCap& cap) {
    WavLayout layout = readLayout(bytes);
    const WavFormat& format = layout.format;
    if (format.channels != channels) throw AssetFormatError("is not the WAV file that was measured");
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
    // Counts samples over all channels, in whole frames: 10 bytes of 16-bit stereo give 10 / 4 * 2
    // = 4.
    const std::size_t samples = layout.data.size() / static_cast<std::size_t>(format.blockAlign) *
                                static_cast<std::size_t>(format.channels);
    constexpr std::size_t kBlock = 8192;  // samples, an even count: whole frames of either layout
    std::array<std::int16_t, kBlock> block;
    for (std::size_t start = 0; start < samples; start += kBlock) {
        const std::size_t count = std::min(kBlock, samples - start);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = (start + i) * bytesPerSample;
            // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512. 16-bit ones are signed already, and the cast turns 0xFFFF into
            // -1.
            block[i] = format.bits == 8 ? static_cast<std::int16_t>((static_cast<unsigned char>(layout.data[at]) - 128) * 256)
                                        : static_cast<std::int16_t>(le16(layout.data, at));
        }
        // When the cap takes no more, it decides which end is reported.
        if (!cap.pass(std::span(block.data(), count))) return cap.end(DecodeEnd::Whole);
    }
    return DecodeEnd::Whole;
}

}  // namespace huruf::content
