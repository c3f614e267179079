/*
 * Runs a sound through the decoder for its encoding, with a FrameCap between decoder and sink. The
 * cap counts down from the measured frames and keeps the reason for an early end, which end()
 * returns ahead of the decoder's own.
 */
#include "platform/content/sound_decoding.h"

#include "platform/content/opus_decoder.h"
#include "platform/content/tone_synth.h"
#include "platform/content/vorbis_decoder.h"
#include "platform/content/wav_decoder.h"

namespace huruf::content {

bool FrameCap::pass(std::span<const std::int16_t> samples) {
    const std::uint64_t frames = samples.size() / m_channels;
    // With 100 frames left, a stereo block of 300 samples is 150 frames: 200 samples go out, then
    // RanLonger. A block that fits exactly passes.
    if (frames > m_left) {
        // More stream than was measured: keep to what was counted.
        if (m_left > 0 && !m_sink(samples.first(static_cast<std::size_t>(m_left) * m_channels))) {
            m_end = DecodeEnd::Stopped;
            return false;
        }
        m_left = 0;
        m_end = DecodeEnd::RanLonger;
        return false;
    }
    m_left -= frames;
    if (frames > 0 && !m_sink(samples)) {
        m_end = DecodeEnd::Stopped;
        return false;
    }
    return true;
}

DecodeEnd decodeSound(const SoundAsset& sound, const PcmBlockSink& sink) {
    FrameCap cap(sound.frames, sound.channels, sink);
    switch (sound.encoding) {
        case SoundEncoding::Tone: return synthesiseTone(sound.toneHz, sound.frames, cap);
        case SoundEncoding::Wav: return decodeWav(sound.file, sound.channels, cap);
        case SoundEncoding::Vorbis: return decodeVorbis(sound.file, sound.channels, sound.sampleRate, cap);
        case SoundEncoding::Opus: return decodeOpus(sound.file, sound.channels, cap);
    }
    return DecodeEnd::Whole;
}

}  // namespace huruf::content
