#include <memory>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_pack.h"
#include "platform/content/tone_synth.h"
#include "platform/content/vorbis_decoder.h"
#include "platform/content/wav_decoder.h"

namespace huruf {

const std::vector<std::int16_t>& SoundAsset::samples() const {
    if (!m_samples->pcm) {
        std::vector<std::int16_t> pcm;
        try {
            switch (encoding) {
                case SoundEncoding::Tone: pcm = content::synthesiseTone(toneHz, seconds); break;
                case SoundEncoding::Wav: pcm = content::decodeWav(file); break;
                case SoundEncoding::Vorbis: pcm = content::decodeVorbis(file); break;
            }
        } catch (const content::AssetFormatError&) {
            // The loader checked the headers, so this is damage past them: the sound has no
            // samples to hear rather than stopping the app.
            pcm.clear();
        }
        m_samples->pcm = std::make_shared<const std::vector<std::int16_t>>(std::move(pcm));
    }
    return *m_samples->pcm;
}

std::uint64_t decodedByteSize(const SoundAsset& sound) {
    return sound.frames * static_cast<std::uint64_t>(sound.channels) * sizeof(std::int16_t);
}

}  // namespace huruf
