#include "platform/sound/playback_converter.h"

#include <stdexcept>

#include "platform/content/playback_format.h"

namespace huruf {

using content::kPlaybackRate;

PlaybackConverter::PlaybackConverter(int rate, int channels, std::uint64_t frames, int outChannels)
    : m_rate(static_cast<std::uint32_t>(rate)), m_channels(channels), m_outChannels(outChannels == 1 ? 1 : 2) {
    const auto outFrames = content::playbackFrames(frames, rate);
    const auto out = static_cast<std::size_t>(m_outChannels);
    if (!outFrames || *outFrames > m_out.max_size() / out) throw std::length_error("the sound is too long to hold");
    m_out.reserve(static_cast<std::size_t>(*outFrames) * out);
}

// Emits every output frame that falls before input frame `index` (whose samples `next`
// holds, or null at the end, where the last frame is held).
void PlaybackConverter::emitUpTo(std::uint64_t index, const std::int16_t* next) {
    std::int16_t played[2] = {0, 0};
    if (next) asPlayed(next, played);
    while (m_at < index) {
        for (int c = 0; c < m_outChannels; ++c) {
            const int from = m_last[c];
            const int to = next ? played[c] : from;
            const std::int64_t step = std::int64_t(to - from) * m_fraction / kPlaybackRate;
            m_out.push_back(static_cast<std::int16_t>(from + step));
        }
        m_fraction += m_rate;
        m_at += m_fraction / kPlaybackRate;
        m_fraction %= kPlaybackRate;
    }
}

// A frame of the sound as it plays: its channels as they are, one on both, or two mixed
// into one.
void PlaybackConverter::asPlayed(const std::int16_t* frame, std::int16_t* out) const {
    if (m_outChannels == 2) {
        out[0] = frame[0];
        out[1] = frame[m_channels - 1];
    } else {
        out[0] = m_channels == 1 ? frame[0] : static_cast<std::int16_t>((frame[0] + frame[1]) >> 1);
    }
}

void PlaybackConverter::take(std::span<const std::int16_t> samples) {
    const auto channels = static_cast<std::size_t>(m_channels);
    for (std::size_t i = 0; i + channels <= samples.size(); i += channels) {
        const std::int16_t* frame = samples.data() + i;
        // Output frames between the last frame and this one are interpolated between them.
        if (m_taken > 0) emitUpTo(m_taken, frame);
        asPlayed(frame, m_last);
        ++m_taken;
    }
}

std::vector<std::int16_t> PlaybackConverter::finish() {
    if (m_taken > 0) emitUpTo(m_taken, nullptr);
    return std::move(m_out);
}

}  // namespace huruf
