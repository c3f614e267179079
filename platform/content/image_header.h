#pragma once
// A pack's images: the size from the header, to charge the budget before anything is
// decoded, then the pixels, decoded once at load and kept for drawing.

#include <string_view>

#include "platform/image/image_decoder.h"

namespace huruf::content {

// Throws AssetFormatError when the file is neither PNG nor JPEG, its header is corrupt,
// or a side is zero or larger than the limit.
ImageSize readImageSize(std::string_view bytes);

// Every pixel of an image whose header readImageSize accepted, so that damaged or missing
// picture data is refused at load rather than drawn half. Throws AssetFormatError.
Picture decodeImagePixels(std::string_view bytes);

}  // namespace huruf::content
