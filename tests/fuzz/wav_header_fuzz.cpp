// Feeds arbitrary bytes to the WAV reader: its chunks are walked and checked and, when the
// header is accepted, the samples decoded as a first play would. Each must be accepted or
// refused, never crash or read out of bounds, and the samples must match the header.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_pack.h"
#include "platform/content/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        huruf::SoundAsset sound;
        huruf::content::readWavFacts(bytes, sound);
        const auto samples = huruf::content::decodeWav(bytes);
        if (samples.size() != sound.frames * static_cast<std::uint64_t>(sound.channels)) __builtin_trap();
    } catch (const huruf::content::AssetFormatError&) {
    }
    return 0;
}
