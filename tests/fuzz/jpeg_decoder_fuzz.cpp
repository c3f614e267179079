// Feeds arbitrary bytes to the JPEG decoder as a fetched picture: it must decode or refuse,
// never crash, hang or allocate past the size limit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/image/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    huruf::ImageError error;
    // A small limit keeps each run quick; the checks are the same at any limit.
    const auto picture = huruf::decodeJpeg(std::span(data, size), huruf::ImageLimits{.maxSide = 512}, error);
    if (picture && picture->rgba.size() != std::size_t(picture->width) * std::size_t(picture->height) * 4) std::abort();
    if (!picture && error.message.empty()) std::abort();
    return 0;
}
