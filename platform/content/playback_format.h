#pragma once
// The one form every sound takes before it is heard: interleaved 16-bit stereo at one rate.
// The sound card is opened in it, sounds are converted to it when first played, and the
// loader counts each sound's memory in it, so what plays is what was counted.

#include <cstdint>
#include <optional>

#include "platform/content/content_pack.h"

namespace huruf::content {

inline constexpr int kPlaybackRate = 22050;  // the pack's tones and voices
inline constexpr int kPlaybackChannels = 2;

// Frames that `frames` frames at `rate` Hz become at the playback rate; nothing when the
// count does not fit in 64 bits.
std::optional<std::uint64_t> playbackFrames(std::uint64_t frames, int rate);

// Bytes the sound takes once converted for playback, from its measured facts alone;
// nothing when that does not fit in 64 bits.
std::optional<std::uint64_t> playbackByteSize(const SoundAsset& sound);

}  // namespace huruf::content
