#pragma once
// Decodes a PNG or JPEG file into a Cairo image surface (premultiplied ARGB).

#include <string_view>

#include "platform/render/cairo_handles.h"

namespace huruf {

// Null when the bytes are not a PNG or JPEG that decodes, or the picture is larger than
// 16384 pixels on a side.
SurfacePtr decodeImage(std::string_view bytes);

// A surface holding a copy of straight-alpha RGBA pixels, rows top first.
SurfacePtr surfaceFromRgba(const unsigned char* rgba, int width, int height);

}  // namespace huruf
