// PNG through libpng's reading functions, which report errors by longjmp: the functions
// that call them keep only plain C state between setjmp and the jump.

#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/image/image_formats.h"

namespace huruf::image {

namespace {

struct MemorySource {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
    char error[256];
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

void pngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<MemorySource*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Reads the header and, when `rgba` is given, every row into it as 8-bit RGBA (`width`
// x 4 bytes a row), then the chunks after the pixels.
bool readPng(MemorySource& source, png_uint_32& width, png_uint_32& height, unsigned char* rgba) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The caller checks the sides with a clearer message than libpng's.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_read_fn(png, &source, pngRead);
    png_read_info(png, info);
    const png_uint_32 readWidth = png_get_image_width(png, info);
    const png_uint_32 readHeight = png_get_image_height(png, info);
    if (rgba) {
        if (readWidth != width || readHeight != height) png_error(png, "the size changed");
        // Palettes, grey and transparency become RGBA of 8 bits a channel.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const std::size_t stride = std::size_t(width) * 4;
        if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row size");
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, rgba + y * stride, nullptr);
        png_read_end(png, nullptr);
    }
    width = readWidth;
    height = readHeight;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

MemorySource sourceOf(std::span<const std::uint8_t> bytes) { return {bytes.data(), bytes.size(), 0, {}}; }

}  // namespace

std::optional<ImageSize> readPngSize(std::span<const std::uint8_t> bytes, ImageError& error) {
    MemorySource source = sourceOf(bytes);
    png_uint_32 width = 0, height = 0;
    if (!readPng(source, width, height, nullptr)) {
        error = {ImageError::Stage::Header, source.error};
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

bool decodePngInto(std::span<const std::uint8_t> bytes, Picture& picture, ImageError& error) {
    MemorySource source = sourceOf(bytes);
    auto width = static_cast<png_uint_32>(picture.width), height = static_cast<png_uint_32>(picture.height);
    if (readPng(source, width, height, picture.rgba.data())) return true;
    error = {ImageError::Stage::Pixels, source.error};
    return false;
}

}  // namespace huruf::image
