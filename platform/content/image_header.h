#pragma once
// Reads the size of a PNG or JPEG from its header, without decoding the pixels.

#include <string_view>

namespace huruf::content {

struct ImageSize {
    int width = 0, height = 0;
};

// Throws AssetFormatError when the file is neither PNG nor JPEG, its header is corrupt,
// or a side is zero or larger than the limit.
ImageSize readImageSize(std::string_view bytes);

}  // namespace huruf::content
