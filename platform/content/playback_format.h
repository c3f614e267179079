#pragma once
// The one form every sound takes before it is heard: interleaved 16-bit samples at one rate,
// in stereo, or in mono when every sound of the pack is mono. The sound card is opened in
// it and sounds are converted to it when first played. The loader counts each sound's
// memory in stereo, the most it can take, so what plays never exceeds what was counted.

#include <cstdint>
#include <optional>

#include "platform/content/content_pack.h"

namespace huruf::content {

inline constexpr int kPlaybackRate = 22050;  // the pack's tones and voices
inline constexpr int kMaxPlaybackChannels = 2;

// The channels the pack plays in: one when each of its sounds has one (tones have one),
// else two.
int playbackChannels(const ContentPack& pack);

// Frames that `frames` frames at `rate` Hz become at the playback rate; nothing when the
// count does not fit in 64 bits.
std::optional<std::uint64_t> playbackFrames(std::uint64_t frames, int rate);

// Bytes the sound takes at most once converted for playback (in stereo), from its measured
// facts alone; nothing when that does not fit in 64 bits.
std::optional<std::uint64_t> playbackByteSize(const SoundAsset& sound);

}  // namespace huruf::content
