/*
 * Recognises PNG and JPEG by their first bytes and decodes them to RGBA under the caller's limits.
 * The public functions choose or insist on a format and decodeAs() does the shared work, from size
 * to checks to pixels. A refusal returns nothing and puts its stage and message in `error`.
 */
#include "platform/image/image_decoder.h"

#include <png.h>

#include <cstring>

#include "platform/image/image_formats.h"

namespace huruf {

namespace {

// Expects a format of Png or Jpeg: whatever is not Png is treated as a JPEG, so callers rule out
// Other first.
std::optional<Picture> decodeAs(ImageFormat format, std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                ImageError& error) {
    const std::optional<ImageSize> size =
        format == ImageFormat::Png ? image::readPngSize(bytes, error) : image::readJpegSize(bytes, error);
    if (!size) return std::nullopt;
    const auto [width, height] = *size;
    // The limit itself is allowed: with a maxSide of 4096, 4096 x 4096 passes and 4097 x 10 is
    // refused.
    if (width < 1 || height < 1 || width > limits.maxSide || height > limits.maxSide) {
        error = {ImageError::Stage::Size, "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                              " is larger than " + std::to_string(limits.maxSide) + " x " +
                                              std::to_string(limits.maxSide)};
        return std::nullopt;
    }
    // Asked before the pixel buffer is allocated, so a JPEG refused here costs no memory for its
    // pixels.
    if (format == ImageFormat::Jpeg && !image::jpegWorkWithin(bytes, limits, error)) return std::nullopt;
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    const bool decoded = format == ImageFormat::Png ? image::decodePngInto(bytes, picture, error)
                                                    : image::decodeJpegInto(bytes, limits, picture, error);
    if (!decoded) return std::nullopt;
    return picture;
}

}  // namespace

ImageFormat imageFormatOf(std::span<const std::uint8_t> bytes) {
    // The length is tested first because the comparison reads eight bytes; shorter input falls
    // through to the next test.
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return ImageFormat::Png;
    // A JPEG's start marker, FF D8, and the first byte of the marker after it.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0) return ImageFormat::Jpeg;
    return ImageFormat::Other;
}

// Reads only the size and applies no limit, so callers must check the result themselves.
std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes, ImageError& error) {
    switch (imageFormatOf(bytes)) {
        case ImageFormat::Png: return image::readPngSize(bytes, error);
        case ImageFormat::Jpeg: return image::readJpegSize(bytes, error);
        case ImageFormat::Other: break;
    }
    error = {ImageError::Stage::Format, "neither a PNG nor a JPEG picture"};
    return std::nullopt;
}

std::optional<Picture> decodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageError& error) {
    const ImageFormat format = imageFormatOf(bytes);
    if (format != ImageFormat::Other) return decodeAs(format, bytes, limits, error);
    error = {ImageError::Stage::Format, "neither a PNG nor a JPEG picture"};
    return std::nullopt;
}

// Takes JPEG alone: a PNG that decodeImage() would decode is refused here at the Format stage.
std::optional<Picture> decodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageError& error) {
    if (imageFormatOf(bytes) == ImageFormat::Jpeg) return decodeAs(ImageFormat::Jpeg, bytes, limits, error);
    error = {ImageError::Stage::Format, "not a JPEG picture"};
    return std::nullopt;
}

}  // namespace huruf
