// Feeds arbitrary bytes to the Ogg readers (Opus when the first packet is an Opus header,
// else Vorbis, as the loader tells them apart): the first and last pages are read and
// checked and, when they are accepted and the sound fits the load budget, the samples
// decoded and converted as a first play would. Each must be accepted or refused, never
// crash, hang or read out of bounds, and no play may hold more than was counted.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_pack.h"
#include "platform/content/opus_decoder.h"
#include "platform/content/playback_format.h"
#include "platform/content/vorbis_decoder.h"
#include "platform/sound/playback_samples.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    huruf::SoundAsset sound;
    try {
        if (huruf::content::looksLikeOpus(bytes))
            huruf::content::readOpusFacts(bytes, sound);
        else
            huruf::content::readVorbisFacts(bytes, sound);
    } catch (const huruf::content::AssetFormatError&) {
        return 0;
    }
    sound.file = bytes;
    const auto counted = huruf::content::playbackByteSize(sound);
    // Long sounds are valid but only slow the search down; the budget refuses the rest.
    if (!counted || *counted > 64u * 1024 * 1024) return 0;
    const huruf::PlaybackSamples played = huruf::decodeForPlayback(sound);
    if (played.samples.size() * sizeof(std::int16_t) > *counted) __builtin_trap();
    return 0;
}
