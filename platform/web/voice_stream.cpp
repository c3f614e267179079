/*
 * Each read pulls decoded blocks through the frame cap and the sink into the converter. m_end
 * stays empty while more is to come; once set, further reads do nothing and converted switches to
 * the finished samples.
 */
#include "platform/web/voice_stream.h"

#include <exception>

#include "platform/sound/playback_samples.h"

namespace huruf {

// The sink captures this, so the object must stay where it was built.
VoiceStream::VoiceStream(const SoundAsset& sound)
    : m_name("sound \"" + sound.id + "\""),
      m_converter(sound.sampleRate, sound.channels, sound.frames, sound.channels),
      m_sink([this](std::span<const std::int16_t> block) {
          m_converter.take(block);
          return true;
      }),
      m_cap(sound.frames, sound.channels, m_sink),
      m_stream(sound.file, sound.channels) {}

bool VoiceStream::read(std::uint64_t frames) {
    if (m_end) return false;
    try {
        m_end = m_stream.read(m_cap, frames);
    } catch (const std::exception& e) {
        // A failure ends the stream too, keeping what was already converted.
        m_end = content::DecodeEnd::BrokeOff;
        m_problem = m_name + " stays silent: " + e.what();
    }
    if (m_end) m_whole = m_converter.finish();  // the same samples, in the same place
    return !m_end;
}

std::span<const std::int16_t> VoiceStream::converted() const {
    return m_end ? std::span<const std::int16_t>(m_whole) : m_converter.converted();
}

std::string VoiceStream::problem() const {
    if (!m_problem.empty() || !m_end) return m_problem;
    return playbackProblem(m_name, *m_end);
}

}  // namespace huruf
