/*
 * Picks a decoder by a file's leading bytes, unpacks the file to straight-alpha RGBA and copies
 * that into a premultiplied Cairo surface. Both the PNG and the JPEG route end in
 * surfaceFromRgba(), which also serves callers that already hold pixels. A failure at any stage
 * comes out as a null handle.
 */
#include "platform/render/image_decoder.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/http/jpeg_decoder.h"

namespace huruf {

namespace {

// At this limit a picture takes 16384 * 16384 * 4 bytes, which is 1 GiB.
constexpr int kMaxSide = 16384;

// The length is tested first because the compare reads eight bytes whatever the view holds.
bool pngSignature(std::string_view b) { return b.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(b.data()), 0, 8) == 0; }
bool jpegSignature(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0; }

bool decodePng(std::string_view bytes, std::vector<unsigned char>& rgba, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // Only the header has been read so far, so an oversized picture is turned away before its
    // pixel buffer is allocated. Leaving between begin and finish needs the explicit free.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works from it. libpng then converts palette, grey
    // and 16-bit files to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

}  // namespace

SurfacePtr surfaceFromRgba(const unsigned char* rgba, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Cairo may pad its rows, so the output steps by stride while the input is packed at width
        // * 4 bytes.
        auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        const unsigned char* in = rgba + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4) {
            const unsigned a = in[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha
            // 255 gives the channel back unchanged.
            const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

SurfacePtr decodeImage(std::string_view bytes) {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    if (pngSignature(bytes))
        return decodePng(bytes, rgba, width, height) ? surfaceFromRgba(rgba.data(), width, height) : nullptr;
    if (!jpegSignature(bytes)) return nullptr;
    std::string error;
    const auto picture =
        decodeJpeg(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), kMaxSide, error);
    return picture ? surfaceFromRgba(picture->rgba.data(), picture->width, picture->height) : nullptr;
}

}  // namespace huruf
