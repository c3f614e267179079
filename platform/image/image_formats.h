#pragma once
// The decoders behind image_decoder.h, one per format.

#include "platform/image/image_decoder.h"

namespace huruf::image {

std::optional<ImageSize> readPngSize(std::span<const std::uint8_t> bytes, ImageError& error);
std::optional<ImageSize> readJpegSize(std::span<const std::uint8_t> bytes, ImageError& error);
// Whether decoding the JPEG's scans stays within the limits, told before any memory for its
// pixels is taken.
bool jpegWorkWithin(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageError& error);
// Decode a picture whose size was read and checked into `picture` (already sized).
bool decodePngInto(std::span<const std::uint8_t> bytes, Picture& picture, ImageError& error);
bool decodeJpegInto(std::span<const std::uint8_t> bytes, const ImageLimits& limits, Picture& picture,
                    ImageError& error);

}  // namespace huruf::image
