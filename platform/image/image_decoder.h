#pragma once
// Decoding PNG and JPEG files from untrusted sources (packs, content servers) into RGBA.
// A header is read before any pixel: a picture over the size limit, or a JPEG whose scans
// would take too long to decode, is refused before the memory or the time is spent.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/image/picture.h"

namespace huruf {

enum class ImageFormat { Png, Jpeg, Other };

struct ImageSize {
    int width = 0, height = 0;
};

struct ImageLimits {
    int maxSide = 4096;
    // A progressive JPEG may hold any number of scans, each a pass over the blocks of 8 x 8
    // pixels of the components it names: the scans and the blocks they visit in all are
    // bounded, so no picture costs more than a fraction of a second.
    int maxScans = 500;
    std::uint64_t maxBlockVisits = 16ull * 1024 * 1024;
    // Damaged data refuses the picture; otherwise what decodes is kept (a picture cut short
    // shows its top).
    bool refuseDamaged = false;
};

struct ImageError {
    enum class Stage { Format, Header, Size, Pixels };
    Stage stage = Stage::Format;
    std::string message;
};

ImageFormat imageFormatOf(std::span<const std::uint8_t> bytes);

// The size from the header; no limit is applied.
std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> bytes, ImageError& error);

// The picture, or nothing with `error` saying why.
std::optional<Picture> decodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageError& error);

// As decodeImage, for JPEG files only.
std::optional<Picture> decodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageError& error);

}  // namespace huruf
