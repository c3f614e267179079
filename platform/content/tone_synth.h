#pragma once
// The sine tone a pack describes with `{ "tone": { "hz": H, "seconds": S } }`: its facts at
// load time, its samples when it is first played.

#include <cstdint>

#include "platform/content/content_pack.h"
#include "platform/content/sound_decoding.h"

namespace huruf::content {

// Fills encoding, toneHz, rate, channels, frames and seconds of `sound`.
void describeTone(double hz, double seconds, SoundAsset& sound);

// Passes `frames` mono 16-bit samples of the tone at the tone sample rate to `cap`.
DecodeEnd synthesiseTone(double hz, std::uint64_t frames, FrameCap& cap);

}  // namespace huruf::content
