#pragma once
// Reads a RIFF/WAVE PCM file (8 or 16 bit, mono or stereo): its facts at load time, its
// samples, as 16 bit, when the sound is first played.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/content_pack.h"

namespace huruf::content {

// Checks the file and fills encoding, rate, channels, frames and seconds of `sound`.
// Throws AssetFormatError.
void readWavFacts(std::string_view bytes, SoundAsset& sound);

// The interleaved 16-bit samples of a file that readWavFacts accepted. Throws AssetFormatError.
std::vector<std::int16_t> decodeWav(std::string_view bytes);

}  // namespace huruf::content
