#pragma once
// Decodes a RIFF/WAVE PCM file (8 or 16 bit, mono or stereo) into 16-bit samples.

#include <cstdint>
#include <string_view>

#include "platform/content/content_pack.h"

namespace huruf::content {

// What the format and data chunks say; `data` points into the file's bytes.
struct WavHeader {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::uint64_t frames = 0;  // samples per channel
    std::string_view data;
};

// Reads and checks the chunks up to the data. Throws AssetFormatError.
WavHeader readWavHeader(std::string_view bytes);

// Fills rate, channels, seconds and pcm of `sound` from the header's data.
void decodeWav(const WavHeader& header, SoundAsset& sound);

}  // namespace huruf::content
