#pragma once
// Reads an Ogg Opus file held in memory: its facts at load time, its samples, as 16 bit at
// Opus's own 48 kHz, when the sound is first played.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/content/content_pack.h"
#include "platform/content/sound_decoding.h"

namespace huruf::content {

// True when the bytes start an Ogg page whose body starts with an Opus header.
bool looksLikeOpus(std::string_view bytes);

// Checks, from its first and last pages, that the file is one Opus stream of one or two
// channels with a length, and fills encoding, rate (48 kHz, whatever rate the encoder was
// given), channels, frames and seconds of `sound`. Throws AssetFormatError.
void readOpusFacts(std::string_view bytes, SoundAsset& sound);

// A file that readOpusFacts accepted, with `channels` channels, decoded piece by piece, so
// that a host without threads can decode a long sound between its frames. Throws
// AssetFormatError when the file cannot be opened.
class OpusStream {
public:
    OpusStream(std::string_view bytes, int channels);
    ~OpusStream();
    OpusStream(const OpusStream&) = delete;
    OpusStream& operator=(const OpusStream&) = delete;
    // Passes the next interleaved 16-bit samples to `cap`, at least `frames` frames of them
    // unless the stream ends first (a stream that breaks off part way ends there); then
    // how it ended, or nothing while there is more.
    std::optional<DecodeEnd> read(FrameCap& cap, std::uint64_t frames);

private:
    struct File;
    std::unique_ptr<File> m_file;
    int m_channels;
    bool m_gapped = false;
};

// The whole of such a file to `cap`.
DecodeEnd decodeOpus(std::string_view bytes, int channels, FrameCap& cap);

}  // namespace huruf::content
