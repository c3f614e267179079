#pragma once
// The sine tone a pack describes with `{ "tone": { "hz": H, "seconds": S } }`: its facts at
// load time, its samples when it is first played.

#include <cstdint>
#include <vector>

#include "platform/content/content_pack.h"

namespace huruf::content {

// Fills encoding, toneHz, rate, channels, frames and seconds of `sound`.
void describeTone(double hz, double seconds, SoundAsset& sound);

// Mono 16-bit samples of the tone at the tone sample rate.
std::vector<std::int16_t> synthesiseTone(double hz, double seconds);

}  // namespace huruf::content
