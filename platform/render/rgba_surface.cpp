/*
 * Copies straight-alpha RGBA bytes into a new Cairo image surface, premultiplying each pixel on
 * the way.
 */
#include "platform/render/rgba_surface.h"

#include <cstdint>

namespace huruf {

namespace {

constexpr int kMaxSide = 16384;

}  // namespace

SurfacePtr surfaceFromRgba(const unsigned char* rgba, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Cairo wants a flush before its pixels are touched directly, and mark_dirty afterwards so
    // that it drops anything cached from them.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        const unsigned char* in = rgba + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4) {
            const unsigned a = in[3];
            // Rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. The result never exceeds alpha, as premultiplied pixels require.
            const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace huruf
