#pragma once
// Reads an Ogg Opus file held in memory: its facts at load time, its samples, as 16 bit at
// Opus's own 48 kHz, when the sound is first played.

#include <string_view>

#include "platform/content/content_pack.h"
#include "platform/content/sound_decoding.h"

namespace huruf::content {

// True when the first packet of the Ogg stream that the bytes start is an Opus header.
bool looksLikeOpus(std::string_view bytes);

// Checks, from its first and last pages, that the file is one Opus stream of one or two
// channels with a length, and fills encoding, rate (48 kHz, whatever rate the encoder was
// given), channels, frames and seconds of `sound`. Throws AssetFormatError.
void readOpusFacts(std::string_view bytes, SoundAsset& sound);

// Passes the interleaved 16-bit samples of a file that readOpusFacts accepted, with
// `channels` channels, to `cap`; a stream that breaks off part way ends the decoding
// there. Throws AssetFormatError when the file cannot be opened.
DecodeEnd decodeOpus(std::string_view bytes, int channels, FrameCap& cap);

}  // namespace huruf::content
