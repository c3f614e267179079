#pragma once
// Reads a RIFF/WAVE PCM file (8 or 16 bit, mono or stereo): its facts at load time, its
// samples, as 16 bit, when the sound is first played.

#include <cstdint>
#include <string_view>

#include "platform/content/content_pack.h"
#include "platform/content/sound_decoding.h"

namespace huruf::content {

// Checks the file and fills encoding, rate, channels, frames and seconds of `sound`.
// Throws AssetFormatError.
void readWavFacts(std::string_view bytes, SoundAsset& sound);

// Passes the interleaved 16-bit samples of a file that readWavFacts accepted, of
// `channels` channels, to `cap`. Throws AssetFormatError.
DecodeEnd decodeWav(std::string_view bytes, int channels, FrameCap& cap);

}  // namespace huruf::content
