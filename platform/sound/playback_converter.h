#pragma once
// Converts a sound's samples to the playback form as they are decoded, block by block:
// its rate to the playback rate by linear interpolation, one channel to both or two to
// their mean for mono playback. The output is sized once, from the frame count the loader
// measured and counted, and never grows.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/content/playback_format.h"

namespace huruf {

class PlaybackConverter {
public:
    // For a sound of `channels` (1 or 2) at `rate` Hz measured at `frames` frames, played
    // in `outChannels` (1 or 2); no more frames than that may be given. Throws
    // std::length_error or std::bad_alloc when the output cannot be held.
    PlaybackConverter(int rate, int channels, std::uint64_t frames, int outChannels = content::kMaxPlaybackChannels);

    // Takes the next interleaved frames.
    void take(std::span<const std::int16_t> samples);
    // What is converted so far; its samples stay where they are as more are taken.
    std::span<const std::int16_t> converted() const { return m_out; }
    // The converted sound: interleaved frames of `outChannels` at the playback rate, one
    // for each step of the playback clock inside the frames taken.
    std::vector<std::int16_t> finish();

private:
    void emitUpTo(std::uint64_t index, const std::int16_t* next);
    void asPlayed(const std::int16_t* frame, std::int16_t* out) const;

    std::uint32_t m_rate;
    int m_channels;
    int m_outChannels;
    std::vector<std::int16_t> m_out;
    // The last frame taken (as played: both channels, or their mean) and its index; the next output frame falls at
    // input index m_at plus m_fraction / playback rate.
    std::int16_t m_last[2] = {0, 0};
    std::uint64_t m_taken = 0;
    std::uint64_t m_at = 0;
    std::uint32_t m_fraction = 0;
};

}  // namespace huruf
