// Feeds arbitrary bytes to the WAV reader: its chunks are walked and checked and, when the
// header is accepted, the samples converted. Each must be accepted or refused, never
// crash or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_pack.h"
#include "platform/content/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const huruf::content::WavHeader header =
            huruf::content::readWavHeader(std::string_view(reinterpret_cast<const char*>(data), size));
        huruf::SoundAsset sound;
        huruf::content::decodeWav(header, sound);
        if (sound.pcm->size() != header.frames * static_cast<std::uint64_t>(header.channels)) __builtin_trap();
    } catch (const huruf::content::AssetFormatError&) {
    }
    return 0;
}
