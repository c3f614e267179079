#include "platform/render/image_decoder.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <jpeglib.h>

#include <vector>

namespace huruf {

namespace {

constexpr int kMaxSide = 16384;

bool pngSignature(std::string_view b) { return b.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(b.data()), 0, 8) == 0; }
bool jpegSignature(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0; }

bool decodePng(std::string_view bytes, std::vector<unsigned char>& rgba, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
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

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void quietJpeg(j_common_ptr, int) {}

bool decodeJpeg(std::string_view bytes, std::vector<unsigned char>& rgba, int& width, int& height) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.emit_message = quietJpeg;
    std::vector<unsigned char> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
        info.output_height > kMaxSide || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = int(info.output_width);
    height = int(info.output_height);
    rgba.assign(std::size_t(width) * height * 4, 255);
    row.resize(std::size_t(width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        unsigned char* out = rgba.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) std::memcpy(out + x * 4, row.data() + x * 3, 3);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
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
        auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        const unsigned char* in = rgba + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4) {
            const unsigned a = in[3];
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
    const bool ok = pngSignature(bytes)    ? decodePng(bytes, rgba, width, height)
                    : jpegSignature(bytes) ? decodeJpeg(bytes, rgba, width, height)
                                           : false;
    return ok ? surfaceFromRgba(rgba.data(), width, height) : nullptr;
}

}  // namespace huruf
