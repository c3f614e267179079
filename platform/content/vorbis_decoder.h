#pragma once
// Reads an Ogg Vorbis file held in memory: its facts at load time, its samples, as 16 bit,
// when the sound is first played.

#include <cstdint>
#include <string_view>

#include "platform/content/content_pack.h"
#include "platform/content/sound_decoding.h"

namespace huruf::content {

// True when the bytes start like an Ogg stream, whatever the file is called.
bool looksLikeOgg(std::string_view bytes);

// Checks, from its first and last pages, that the file is one Vorbis stream of one or two
// channels with a length, and fills encoding, rate, channels, frames and seconds of
// `sound`. Throws AssetFormatError.
void readVorbisFacts(std::string_view bytes, SoundAsset& sound);

// Passes the interleaved 16-bit samples of a file that readVorbisFacts accepted, with
// `channels` channels at `sampleRate`, to `cap`; a stream that breaks off part way ends
// the decoding there. Throws AssetFormatError when the file cannot be opened.
DecodeEnd decodeVorbis(std::string_view bytes, int channels, int sampleRate, FrameCap& cap);

}  // namespace huruf::content
