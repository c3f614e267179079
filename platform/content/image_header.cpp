/*
 * Reads an image's size or its pixels through the platform decoder and turns each refusal into an
 * AssetFormatError. Both public functions view the bytes as unsigned, let the decoder fill a local
 * ImageError and, when no result comes back, hand it to refuse, which throws. The size path also
 * holds each side to its limit.
 */
#include "platform/content/image_header.h"

#include <string>

#include "platform/content/asset_format_error.h"
#include "platform/content/load_limits.h"
#include "platform/image/image_decoder.h"

namespace huruf::content {

namespace {

std::span<const std::uint8_t> spanOf(std::string_view bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// A pack is loaded before the first frame, so it may take more decoding work than a
// picture fetched while the app runs; damage refuses the picture.
constexpr ImageLimits kPackImageLimits{
    .maxSide = kMaxImageSide, .maxScans = 500, .maxBlockVisits = 64ull * 1024 * 1024, .refuseDamaged = true};

[[noreturn]] void refuse(std::string_view bytes, const ImageError& error) {
    if (error.stage == ImageError::Stage::Format) throw AssetFormatError("is neither a PNG nor a JPEG image");
    // Format failures have left above, so the image is taken to be one of two formats, and what is
    // not PNG is named JPEG.
    const bool png = imageFormatOf(spanOf(bytes)) == ImageFormat::Png;
    throw AssetFormatError(std::string("has a corrupt ") + (png ? "PNG " : "JPEG ") +
                           (error.stage == ImageError::Stage::Header ? "header" : "picture") + ": " + error.message);
}

}  // namespace

ImageSize readImageSize(std::string_view bytes) {
    ImageError error;
    const std::optional<ImageSize> size = huruf::readImageSize(spanOf(bytes), error);
    if (!size) refuse(bytes, error);
    if (size->width < 1 || size->height < 1 || size->width > kMaxImageSide || size->height > kMaxImageSide)
        throw AssetFormatError("is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                               " pixels; each side must be 1.." + std::to_string(kMaxImageSide));
    return *size;
}

Picture decodeImagePixels(std::string_view bytes) {
    ImageError error;
    std::optional<Picture> picture = decodeImage(spanOf(bytes), kPackImageLimits, error);
    if (!picture) refuse(bytes, error);
    // *picture is an lvalue, so without the move the return would copy the picture.
    return std::move(*picture);
}

}  // namespace huruf::content
