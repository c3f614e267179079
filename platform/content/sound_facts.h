#pragma once
// Tells a sound file's kind from its first bytes (not its name) and reads its facts.

#include <string_view>

#include "platform/content/content_pack.h"

namespace huruf::content {

// Fills encoding, rate, channels, frames and seconds of `sound` from a WAV, Ogg Vorbis or
// Ogg Opus file. Throws AssetFormatError.
void readSoundFacts(std::string_view bytes, SoundAsset& sound);

}  // namespace huruf::content
