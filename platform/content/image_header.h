#pragma once
// Reads the size of a PNG or JPEG from its header, and decodes its pixels to check them.

#include <string_view>

namespace huruf::content {

struct ImageSize {
    int width = 0, height = 0;
};

// Throws AssetFormatError when the file is neither PNG nor JPEG, its header is corrupt,
// or a side is zero or larger than the limit.
ImageSize readImageSize(std::string_view bytes);

// Decodes every pixel of an image whose header readImageSize accepted, one row at a time,
// so that damaged or missing picture data is refused at load rather than drawn half.
// Throws AssetFormatError.
void checkImagePixels(std::string_view bytes);

}  // namespace huruf::content
