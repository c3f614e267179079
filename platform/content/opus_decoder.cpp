#include "platform/content/opus_decoder.h"

#include <opusfile.h>

#include <array>
#include <optional>
#include <string>

#include "platform/content/asset_format_error.h"
#include "platform/content/ogg_pages.h"

namespace huruf::content {

namespace {

// Opus decodes at 48 kHz whatever rate went into the encoder; granule positions count
// frames at that rate.
constexpr int kOpusRate = 48000;
constexpr std::uint8_t kFirstPageOfStream = 2;
constexpr std::size_t kHeadBytes = 19;

struct OpusHead {
    int channels = 0;
    std::int64_t preSkip = 0;
};

// The identification header, checked as the decoder will check it: a version of the first
// major revision, one or two channels in the plain mapping.
OpusHead readHead(std::string_view packet) {
    if (packet.size() < kHeadBytes || packet.substr(0, 8) != "OpusHead") throw AssetFormatError("is not an Ogg Opus file");
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(packet[at]); };
    if ((byte(8) & 0xF0) != 0) throw AssetFormatError("is an Ogg Opus file of a version this app cannot read");
    const int channels = byte(9), mapping = byte(18);
    if (channels != 1 && channels != 2)
        throw AssetFormatError("has " + std::to_string(channels) + " channels; expected 1 or 2");
    if (mapping != 0) throw AssetFormatError("is an Ogg Opus file of a channel mapping this app cannot read");
    return {channels, std::int64_t(byte(10)) | std::int64_t(byte(11)) << 8};
}

std::optional<OggPage> firstPage(std::string_view bytes) {
    std::optional<OggPage> first = readOggPage(bytes, 0);
    if (!first || !(first->flags & kFirstPageOfStream) || !first->firstPacketComplete) return std::nullopt;
    return first;
}

}  // namespace

// Only the bytes are looked at, not the page's checksum: readOpusFacts checks the page.
bool looksLikeOpus(std::string_view bytes) {
    if (bytes.size() < 27 || bytes.substr(0, 4) != "OggS") return false;
    const std::size_t body = 27 + static_cast<unsigned char>(bytes[26]);
    return bytes.size() > body && bytes.substr(body, 8) == "OpusHead";
}

// As for Vorbis, the facts come from the first page and the granule position of the last,
// so measuring a file reads two pages and decodes nothing.
void readOpusFacts(std::string_view bytes, SoundAsset& sound) {
    const std::optional<OggPage> first = firstPage(bytes);
    if (!first) throw AssetFormatError("is not an Ogg Opus file");
    const OpusHead head = readHead(first->firstPacket);
    const std::optional<OggPage> last = lastOggPageWithGranule(bytes);
    // The comment header follows the first page, and the audio after it.
    if (!last || last->at == 0) throw AssetFormatError("is not an Ogg Opus file");
    if (last->serial != first->serial) throw AssetFormatError("is an Ogg file with more than one stream");
    // The frames the encoder put before the sound (pre-skip) are decoded and dropped.
    if (last->granule < head.preSkip) throw AssetFormatError("is an Ogg Opus file without a length");
    sound.encoding = SoundEncoding::Opus;
    sound.sampleRate = kOpusRate;
    sound.channels = head.channels;
    sound.frames = static_cast<std::uint64_t>(last->granule - head.preSkip);
    sound.seconds = static_cast<double>(sound.frames) / kOpusRate;
}

// An open decoder over a file in memory, closed on every way out.
struct OpusStream::File {
    explicit File(std::string_view bytes) {
        int error = 0;
        handle = op_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &error);
        if (!handle) throw AssetFormatError("is not an Ogg Opus file");
    }
    ~File() { op_free(handle); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    OggOpusFile* handle = nullptr;
};

OpusStream::OpusStream(std::string_view bytes, int channels)
    : m_file(std::make_unique<File>(bytes)), m_channels(channels) {
    if (op_channel_count(m_file->handle, -1) != channels)
        throw AssetFormatError("is not the Ogg Opus file that was measured");
}

OpusStream::~OpusStream() = default;

std::optional<DecodeEnd> OpusStream::read(FrameCap& cap, std::uint64_t frames) {
    // 120 ms at 48 kHz in stereo, the longest packet Opus has: op_read returns at most one.
    std::array<opus_int16, 5760 * 2> block;
    for (std::uint64_t passed = 0; passed < frames;) {
        int link = 0;
        const int got = op_read(m_file->handle, block.data(), int(block.size()), &link);
        if (got == OP_HOLE) {  // a gap in the stream: decoding goes on after it
            m_gapped = true;
            continue;
        }
        const DecodeEnd whole = m_gapped ? DecodeEnd::Gapped : DecodeEnd::Whole;
        if (got == 0) return whole;
        // Damage, or a second stream chained on, which may have other channels.
        if (got < 0 || link != 0) return DecodeEnd::BrokeOff;
        const auto samples = static_cast<std::size_t>(got) * static_cast<std::size_t>(m_channels);
        if (!cap.pass(std::span<const std::int16_t>(block.data(), samples))) return cap.end(whole);
        passed += static_cast<std::uint64_t>(got);
    }
    return std::nullopt;
}

DecodeEnd decodeOpus(std::string_view bytes, int channels, FrameCap& cap) {
    OpusStream stream(bytes, channels);
    for (;;)
        if (const std::optional<DecodeEnd> end = stream.read(cap, UINT64_MAX)) return *end;
}

}  // namespace huruf::content
