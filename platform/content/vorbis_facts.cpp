#include "platform/content/vorbis_decoder.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/content/asset_format_error.h"
#include "platform/content/load_limits.h"
#include "platform/content/ogg_pages.h"

// The facts of an Ogg Vorbis file, read from its pages alone: every host measures Vorbis
// files, also one that does not decode them.

namespace huruf::content {

namespace {

constexpr std::uint8_t kFirstPageOfStream = 2;

struct VorbisIdentification {
    int channels = 0;
    std::int64_t rate = 0;
};

// The identification header, checked as the decoder will check it: version 0, at least
// one channel and a rate, block sizes 64..8192 with the short one not longer, the framing
// bit set.
VorbisIdentification readIdentification(std::string_view packet) {
    if (packet.size() < 30 || packet[0] != 1 || packet.substr(1, 6) != "vorbis")
        throw AssetFormatError("is not an Ogg Vorbis file");
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(packet[at]); };
    auto le32 = [&](std::size_t at) {
        return std::uint32_t(byte(at)) | std::uint32_t(byte(at + 1)) << 8 | std::uint32_t(byte(at + 2)) << 16 |
               std::uint32_t(byte(at + 3)) << 24;
    };
    const int shortBlock = byte(28) & 0x0F, longBlock = byte(28) >> 4;
    VorbisIdentification id{byte(11), le32(12)};
    if (le32(7) != 0 || id.channels < 1 || id.rate < 1 || shortBlock < 6 || longBlock > 13 || shortBlock > longBlock ||
        !(byte(29) & 1))
        throw AssetFormatError("is not an Ogg Vorbis file");
    return id;
}

}  // namespace

bool looksLikeOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

// The facts come from the first page (the identification header: channels and rate) and
// from the granule position of the last page (the stream's length in frames), so measuring
// a file reads two pages and unpacks no codebooks.
void readVorbisFacts(std::string_view bytes, SoundAsset& sound) {
    if (!looksLikeOgg(bytes)) throw AssetFormatError("is not an Ogg Vorbis file");
    const std::optional<OggPage> first = readOggPage(bytes, 0);
    if (!first || !(first->flags & kFirstPageOfStream) || !first->firstPacketComplete)
        throw AssetFormatError("is not an Ogg Vorbis file");
    const VorbisIdentification id = readIdentification(first->firstPacket);
    if (id.channels != 1 && id.channels != 2)
        throw AssetFormatError("has " + std::to_string(id.channels) + " channels; expected 1 or 2");
    if (id.rate < kMinWavRate || id.rate > kMaxWavRate)
        throw AssetFormatError("has a sample rate of " + std::to_string(id.rate) + " Hz; expected " +
                               std::to_string(kMinWavRate) + ".." + std::to_string(kMaxWavRate));
    const std::optional<OggPage> last = lastOggPageWithGranule(bytes);
    // The other two headers follow the first page and end on a later one.
    if (!last || last->at == 0) throw AssetFormatError("is not an Ogg Vorbis file");
    if (last->serial != first->serial) throw AssetFormatError("is an Ogg file with more than one stream");
    if (last->granule < 0) throw AssetFormatError("is an Ogg Vorbis file without a length");
    sound.encoding = SoundEncoding::Vorbis;
    sound.sampleRate = static_cast<int>(id.rate);
    sound.channels = id.channels;
    sound.frames = static_cast<std::uint64_t>(last->granule);
    sound.seconds = static_cast<double>(last->granule) / static_cast<double>(id.rate);
}

}  // namespace huruf::content
