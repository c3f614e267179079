/*
 * Picks the header reader from the bytes themselves, asking about Opus before plain Ogg: Ogg Opus
 * shares the Ogg container and would otherwise be read as Vorbis.
 */
#include "platform/content/sound_facts.h"

#include "platform/content/asset_format_error.h"
#include "platform/content/opus_decoder.h"
#include "platform/content/vorbis_decoder.h"
#include "platform/content/wav_decoder.h"

namespace huruf::content {

void readSoundFacts(std::string_view bytes, SoundAsset& sound) {
    if (looksLikeOpus(bytes)) {
        readOpusFacts(bytes, sound);
    } else if (looksLikeOgg(bytes)) {
        readVorbisFacts(bytes, sound);
    } else if (bytes.substr(0, 4) == "RIFF") {
        readWavFacts(bytes, sound);
    } else {
        throw AssetFormatError("is not a WAV, Ogg Vorbis or Ogg Opus file");
    }
}

}  // namespace huruf::content
