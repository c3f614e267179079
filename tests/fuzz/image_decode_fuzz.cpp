// Feeds arbitrary bytes to the picture decoding of the loader (PNG and JPEG): the header
// is read and, for a picture within the pixel limit, every pixel decoded. Each must be
// accepted or refused, never crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/asset_format_error.h"
#include "platform/content/image_header.h"

namespace {

// Large pictures are valid but only slow the search down.
constexpr std::uint64_t kMaxFuzzPixels = 4'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const huruf::ImageSize image = huruf::content::readImageSize(bytes);
        if (static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) <= kMaxFuzzPixels)
            huruf::content::decodeImagePixels(bytes);
    } catch (const huruf::content::AssetFormatError&) {
    }
    return 0;
}
