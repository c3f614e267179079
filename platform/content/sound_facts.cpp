/*
 * Picks the WAV or Ogg Vorbis reader from a file's opening bytes and refuses other data.
 */
#include "platform/content/sound_facts.h"

#include "platform/content/asset_format_error.h"
#include "platform/content/vorbis_decoder.h"
#include "platform/content/wav_decoder.h"

namespace huruf::content {

void readSoundFacts(std::string_view bytes, SoundAsset& sound) {
    if (looksLikeOgg(bytes)) {
        readVorbisFacts(bytes, sound);
    } else if (bytes.substr(0, 4) == "RIFF") {
        readWavFacts(bytes, sound);
    } else {
        // substr clips rather than throws, so a file under four bytes simply fails the RIFF test.
        throw AssetFormatError("is not a WAV or Ogg Vorbis file");
    }
}

}  // namespace huruf::content
