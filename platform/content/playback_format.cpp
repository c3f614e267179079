#include "platform/content/playback_format.h"

#include <algorithm>
#include <limits>

namespace huruf::content {

int playbackChannels(const ContentPack& pack) {
    const bool mono = std::all_of(pack.sounds.begin(), pack.sounds.end(),
                                  [](const auto& entry) { return entry.second.channels == 1; });
    return mono ? 1 : kMaxPlaybackChannels;
}

std::optional<std::uint64_t> playbackFrames(std::uint64_t frames, int rate) {
    if (rate <= 0) return std::nullopt;
    const auto r = static_cast<std::uint64_t>(rate);
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // ceil(frames * playback rate / rate): the converter makes one frame for every step of
    // the playback clock that falls inside the sound.
    if (frames > (kMax - (r - 1)) / kPlaybackRate) return std::nullopt;
    return (frames * kPlaybackRate + (r - 1)) / r;
}

std::optional<std::uint64_t> playbackByteSize(const SoundAsset& sound) {
    // A frame count that fits is below 2^64 / kPlaybackRate, so its bytes fit too.
    const std::optional<std::uint64_t> frames = playbackFrames(sound.frames, sound.sampleRate);
    if (!frames) return std::nullopt;
    return *frames * kMaxPlaybackChannels * sizeof(std::int16_t);
}

}  // namespace huruf::content
