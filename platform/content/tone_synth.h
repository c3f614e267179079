#pragma once
// Makes the sine tone a pack describes with `{ "tone": { "hz": H, "seconds": S } }`.

#include "platform/content/content_pack.h"

namespace huruf::content {

// Mono 16-bit samples at the tone sample rate; fills rate, channels, seconds and pcm.
void synthesiseTone(double hz, double seconds, SoundAsset& sound);

}  // namespace huruf::content
