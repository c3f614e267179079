#include "platform/sound/playback_converter.h"

#include <stdexcept>

#include "platform/content/playback_format.h"

namespace huruf {

using content::kPlaybackChannels;
using content::kPlaybackRate;

PlaybackConverter::PlaybackConverter(int rate, int channels, std::uint64_t frames)
    : m_rate(static_cast<std::uint32_t>(rate)), m_channels(channels) {
    const auto outFrames = content::playbackFrames(frames, rate);
    if (!outFrames || *outFrames > m_out.max_size() / kPlaybackChannels)
        throw std::length_error("the sound is too long to hold");
    m_out.reserve(static_cast<std::size_t>(*outFrames) * kPlaybackChannels);
}

// Emits every output frame that falls before input frame `index` (whose samples `next`
// holds, or null at the end, where the last frame is held).
void PlaybackConverter::emitUpTo(std::uint64_t index, const std::int16_t* next) {
    while (m_at < index) {
        for (int c = 0; c < kPlaybackChannels; ++c) {
            const int from = m_last[c];
            const int to = next ? next[m_channels == 1 ? 0 : c] : from;
            const std::int64_t step = std::int64_t(to - from) * m_fraction / kPlaybackRate;
            m_out.push_back(static_cast<std::int16_t>(from + step));
        }
        m_fraction += m_rate;
        m_at += m_fraction / kPlaybackRate;
        m_fraction %= kPlaybackRate;
    }
}

void PlaybackConverter::take(std::span<const std::int16_t> samples) {
    const auto channels = static_cast<std::size_t>(m_channels);
    for (std::size_t i = 0; i + channels <= samples.size(); i += channels) {
        const std::int16_t* frame = samples.data() + i;
        // Output frames between the last frame and this one are interpolated between them.
        if (m_taken > 0) emitUpTo(m_taken, frame);
        m_last[0] = frame[0];
        m_last[1] = frame[channels - 1];
        ++m_taken;
    }
}

std::vector<std::int16_t> PlaybackConverter::finish() {
    if (m_taken > 0) emitUpTo(m_taken, nullptr);
    return std::move(m_out);
}

}  // namespace huruf
