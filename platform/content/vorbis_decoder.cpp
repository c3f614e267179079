#include "platform/content/vorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/content/asset_format_error.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

namespace {

// libvorbisfile reads through these callbacks, so the file is never copied.
struct MemoryStream {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t wanted = std::min(count, (stream.bytes.size() - stream.at) / size);
    std::memcpy(out, stream.bytes.data() + stream.at, wanted * size);
    stream.at += wanted * size;
    return wanted;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(stream.at)
                                                                   : ogg_int64_t(stream.bytes.size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(stream.bytes.size())) return -1;
    stream.at = static_cast<std::size_t>(target);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

// An open decoder over a file in memory, closed on every way out.
class VorbisFile {
public:
    explicit VorbisFile(std::string_view bytes) : m_stream{bytes} {
        const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
        if (ov_open_callbacks(&m_stream, &m_file, nullptr, 0, callbacks) != 0)
            throw AssetFormatError("is not an Ogg Vorbis file");
        m_open = true;
    }
    ~VorbisFile() {
        if (m_open) ov_clear(&m_file);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;
    OggVorbis_File* get() { return &m_file; }

private:
    MemoryStream m_stream;
    OggVorbis_File m_file{};
    bool m_open = false;
};

}  // namespace

bool looksLikeOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

void readVorbisFacts(std::string_view bytes, SoundAsset& sound) {
    if (!looksLikeOgg(bytes)) throw AssetFormatError("is not an Ogg Vorbis file");
    VorbisFile file(bytes);
    if (ov_streams(file.get()) != 1) throw AssetFormatError("is an Ogg file with more than one stream");
    const vorbis_info* info = ov_info(file.get(), 0);
    if (!info) throw AssetFormatError("is not an Ogg Vorbis file");
    if (info->channels != 1 && info->channels != 2)
        throw AssetFormatError("has " + std::to_string(info->channels) + " channels; expected 1 or 2");
    if (info->rate < kMinWavRate || info->rate > kMaxWavRate)
        throw AssetFormatError("has a sample rate of " + std::to_string(info->rate) + " Hz; expected " +
                               std::to_string(kMinWavRate) + ".." + std::to_string(kMaxWavRate));
    const ogg_int64_t frames = ov_pcm_total(file.get(), 0);
    if (frames < 0) throw AssetFormatError("is an Ogg Vorbis file without a length");
    sound.encoding = SoundEncoding::Vorbis;
    sound.sampleRate = static_cast<int>(info->rate);
    sound.channels = info->channels;
    sound.frames = static_cast<std::uint64_t>(frames);
    sound.seconds = static_cast<double>(frames) / static_cast<double>(info->rate);
}

std::vector<std::int16_t> decodeVorbis(std::string_view bytes) {
    VorbisFile file(bytes);
    const vorbis_info* info = ov_info(file.get(), 0);
    const ogg_int64_t frames = ov_pcm_total(file.get(), 0);
    if (!info || frames < 0) throw AssetFormatError("is not an Ogg Vorbis file");
    std::vector<std::int16_t> pcm;
    pcm.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info->channels));
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Little-endian, 16-bit, signed: the layout of std::int16_t on the machines we build for.
        long got = ov_read(file.get(), buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (got <= 0) break;            // the end, or damage that ends the sound here
        const std::size_t samples = static_cast<std::size_t>(got) / 2;
        const std::size_t old = pcm.size();
        pcm.resize(old + samples);
        std::memcpy(pcm.data() + old, buffer, samples * 2);
    }
    return pcm;
}

}  // namespace huruf::content
