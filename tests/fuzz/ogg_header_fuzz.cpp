// Feeds arbitrary bytes to the Ogg Vorbis reader: its headers are read and checked and, when
// they are accepted, the samples decoded as a first play would. Each must be accepted or
// refused, never crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_pack.h"
#include "platform/content/vorbis_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        huruf::SoundAsset sound;
        huruf::content::readVorbisFacts(bytes, sound);
        // Long streams are valid but only slow the search down.
        if (sound.frames <= 10'000'000) huruf::content::decodeVorbis(bytes);
    } catch (const huruf::content::AssetFormatError&) {
    }
    return 0;
}
