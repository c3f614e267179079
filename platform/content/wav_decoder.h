#pragma once
// Decodes a RIFF/WAVE PCM file (8 or 16 bit, mono or stereo) into 16-bit samples.

#include <string_view>

#include "platform/content/content_pack.h"

namespace huruf::content {

// Fills rate, channels, seconds and pcm of `sound`. Throws AssetFormatError.
void decodeWav(std::string_view bytes, SoundAsset& sound);

}  // namespace huruf::content
