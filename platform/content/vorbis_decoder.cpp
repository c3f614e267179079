#include "platform/content/vorbis_decoder.h"

// Decoding an Ogg Vorbis file with libvorbisfile, for the hosts that play Vorbis (the window).

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/content/asset_format_error.h"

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

DecodeEnd decodeVorbis(std::string_view bytes, int channels, int sampleRate, FrameCap& cap) {
    VorbisFile file(bytes);
    const vorbis_info* info = ov_info(file.get(), 0);
    if (!info || info->channels != channels || info->rate != sampleRate)
        throw AssetFormatError("is not the Ogg Vorbis file that was measured");
    // Little-endian, 16-bit, signed: the layout of std::int16_t on the machines we build for.
    // A whole number of frames of either layout fits the buffer.
    std::array<std::int16_t, 4096> block;
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    int section = 0;
    bool gapped = false;
    for (;;) {
        const long got = ov_read(file.get(), reinterpret_cast<char*>(block.data()), int(sizeof block), 0, 2, 1, &section);
        if (got == OV_HOLE) {  // a gap in the stream: decoding goes on after it
            gapped = true;
            continue;
        }
        const DecodeEnd whole = gapped ? DecodeEnd::Gapped : DecodeEnd::Whole;
        if (got == 0) return whole;
        // Damage, or a second stream chained on, which may have other channels.
        if (got < 0 || section != 0) return DecodeEnd::BrokeOff;
        const auto samples = static_cast<std::size_t>(got) / frameBytes * static_cast<std::size_t>(channels);
        if (!cap.pass(std::span(block.data(), samples))) return cap.end(whole);
    }
}

}  // namespace huruf::content
