#pragma once
// Reads an Ogg Vorbis file held in memory: its facts at load time, its samples, as 16 bit,
// when the sound is first played.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/content_pack.h"

namespace huruf::content {

// True when the bytes start like an Ogg stream, whatever the file is called.
bool looksLikeOgg(std::string_view bytes);

// Checks that the file is one Vorbis stream of one or two channels with a length, and fills
// encoding, rate, channels, frames and seconds of `sound`. Throws AssetFormatError.
void readVorbisFacts(std::string_view bytes, SoundAsset& sound);

// The interleaved 16-bit samples of a file that readVorbisFacts accepted; a stream that
// breaks off part way gives the samples decoded up to there. Throws AssetFormatError.
std::vector<std::int16_t> decodeVorbis(std::string_view bytes);

}  // namespace huruf::content
