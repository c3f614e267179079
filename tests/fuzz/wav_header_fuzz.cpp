// Feeds arbitrary bytes to the WAV reader: its chunks are walked and checked and, when the
// header is accepted and the sound fits the load budget, the samples decoded and converted
// as a first play would. Each must be accepted or refused, never crash or read out of
// bounds, and what plays must be exactly what was counted.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_pack.h"
#include "platform/content/playback_format.h"
#include "platform/content/wav_decoder.h"
#include "platform/sound/playback_samples.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    huruf::SoundAsset sound;
    try {
        huruf::content::readWavFacts(bytes, sound);
    } catch (const huruf::content::AssetFormatError&) {
        return 0;
    }
    sound.file = bytes;
    const auto counted = huruf::content::playbackByteSize(sound);
    if (!counted || *counted > 64u * 1024 * 1024) return 0;
    const huruf::PlaybackSamples played = huruf::decodeForPlayback(sound);
    if (played.samples.size() * sizeof(std::int16_t) != *counted || !played.problem.empty()) __builtin_trap();
    return 0;
}
