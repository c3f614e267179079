#include "platform/content/image_header.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/content/asset_format_error.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

namespace {

// libpng and libjpeg report errors by longjmp; the functions below keep only plain C
// state between setjmp and the jump, and turn the outcome into a message afterwards.

struct MemorySource {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
    char error[JMSG_LENGTH_MAX > 256 ? JMSG_LENGTH_MAX : 256];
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

bool readPngHeader(MemorySource& source, png_uint_32& width, png_uint_32& height) {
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
    // The side limit is checked below with a clearer message than libpng's.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_read_fn(png, &source, pngRead);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct JpegErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    MemorySource* source;
};

void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->source->error);
    std::longjmp(errors->jump, 1);
}

void jpegMessage(j_common_ptr, int) {}

bool readJpegHeader(MemorySource& source, JDIMENSION& width, JDIMENSION& height) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegMessage;
    errors.source = &source;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, source.data, static_cast<unsigned long>(source.size));
    jpeg_read_header(&info, TRUE);
    width = info.image_width;
    height = info.image_height;
    jpeg_destroy_decompress(&info);
    return true;
}

void checkSides(unsigned long width, unsigned long height) {
    if (width == 0 || height == 0 || width > static_cast<unsigned long>(kMaxImageSide) ||
        height > static_cast<unsigned long>(kMaxImageSide))
        throw AssetFormatError("is " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels; each side must be 1.." + std::to_string(kMaxImageSide));
}

}  // namespace

ImageSize readImageSize(std::string_view bytes) {
    MemorySource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
    static const unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};
    if (bytes.size() >= 8 && png_sig_cmp(source.data, 0, 8) == 0) {
        png_uint_32 width = 0, height = 0;
        if (!readPngHeader(source, width, height))
            throw AssetFormatError(std::string("has a corrupt PNG header: ") + source.error);
        checkSides(width, height);
        return {static_cast<int>(width), static_cast<int>(height)};
    }
    if (bytes.size() >= 3 && std::memcmp(source.data, kJpegSignature, 3) == 0) {
        JDIMENSION width = 0, height = 0;
        if (!readJpegHeader(source, width, height))
            throw AssetFormatError(std::string("has a corrupt JPEG header: ") + source.error);
        checkSides(width, height);
        return {static_cast<int>(width), static_cast<int>(height)};
    }
    throw AssetFormatError("is neither a PNG nor a JPEG image");
}

}  // namespace huruf::content
