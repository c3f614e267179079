#pragma once
// Pixels made into a Cairo image surface (premultiplied ARGB) for drawing.

#include "platform/render/cairo_handles.h"

namespace huruf {

// A surface holding a copy of straight-alpha RGBA pixels, rows top first; null when a side
// is not 1..16384.
SurfacePtr surfaceFromRgba(const unsigned char* rgba, int width, int height);

}  // namespace huruf
