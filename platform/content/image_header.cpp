#include "platform/content/image_header.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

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
    unsigned char* row;  // one decoded row, freed by the caller after any jump
};

// Progressive JPEGs may hold any number of scans, each a pass over the whole image; a
// file of thousands of tiny scans would take minutes to decode.
constexpr int kMaxJpegScans = 500;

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

// Reads the header and, when `decode` is set, every row and the chunks after the pixels.
bool readPng(MemorySource& source, png_uint_32& width, png_uint_32& height, bool decode) {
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
    if (decode) {
        int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        source.row = static_cast<unsigned char*>(std::malloc(png_get_rowbytes(png, info)));
        if (!source.row) png_error(png, "out of memory");
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, source.row, nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct JpegErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    MemorySource* source;
    bool corrupt;  // a warning that the data is damaged (libjpeg decodes on past those)
};

void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->source->error);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) that mean the data is damaged: a file cut short, bytes where a
// marker should be, a broken Huffman code. The others (an unknown colour transform, a
// bogus ICC profile) leave the picture as drawn.
void jpegMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_NOT_SEQUENTIAL:
        case JWRN_BOGUS_PROGRESSION:
            if (!errors->corrupt) (*info->err->format_message)(info, errors->source->error);
            errors->corrupt = true;
            break;
        default: break;
    }
}

void jpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxJpegScans) {
        auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
        std::snprintf(errors->source->error, sizeof errors->source->error, "more than %d scans", kMaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
}

// Reads the header and, when `decode` is set, every scanline to the end of the image.
bool readJpeg(MemorySource& source, JDIMENSION& width, JDIMENSION& height, bool decode) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    jpeg_progress_mgr progress;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegMessage;
    errors.source = &source;
    errors.corrupt = false;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = jpegProgress;
    info.progress = &progress;
    jpeg_mem_src(&info, source.data, static_cast<unsigned long>(source.size));
    jpeg_read_header(&info, TRUE);
    width = info.image_width;
    height = info.image_height;
    if (decode && !errors.corrupt) {
        jpeg_start_decompress(&info);
        source.row = static_cast<unsigned char*>(
            std::malloc(static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components)));
        if (!source.row) ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
        JSAMPROW rows[1] = {source.row};
        while (info.output_scanline < info.output_height && !errors.corrupt) jpeg_read_scanlines(&info, rows, 1);
        if (!errors.corrupt) jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return !errors.corrupt;
}

void checkSides(unsigned long width, unsigned long height) {
    if (width == 0 || height == 0 || width > static_cast<unsigned long>(kMaxImageSide) ||
        height > static_cast<unsigned long>(kMaxImageSide))
        throw AssetFormatError("is " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels; each side must be 1.." + std::to_string(kMaxImageSide));
}

enum class ImageKind { Png, Jpeg, Other };

ImageKind kindOf(std::string_view bytes) {
    static const unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 8 && png_sig_cmp(data, 0, 8) == 0) return ImageKind::Png;
    if (bytes.size() >= 3 && std::memcmp(data, kJpegSignature, 3) == 0) return ImageKind::Jpeg;
    return ImageKind::Other;
}

// Reads (and with `decode`, decodes) the image; `what` names the part read in messages.
ImageSize readImage(std::string_view bytes, bool decode, const char* what) {
    MemorySource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}, nullptr};
    ImageKind kind = kindOf(bytes);
    bool ok = false;
    unsigned long width = 0, height = 0;
    if (kind == ImageKind::Png) {
        png_uint_32 w = 0, h = 0;
        ok = readPng(source, w, h, decode);
        width = w;
        height = h;
    } else if (kind == ImageKind::Jpeg) {
        JDIMENSION w = 0, h = 0;
        ok = readJpeg(source, w, h, decode);
        width = w;
        height = h;
    } else {
        throw AssetFormatError("is neither a PNG nor a JPEG image");
    }
    std::free(source.row);
    if (!ok)
        throw AssetFormatError(std::string("has ") + (kind == ImageKind::Png ? "a corrupt PNG " : "a corrupt JPEG ") +
                               what + ": " + source.error);
    checkSides(width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

ImageSize readImageSize(std::string_view bytes) { return readImage(bytes, false, "header"); }

void checkImagePixels(std::string_view bytes) { readImage(bytes, true, "picture"); }

}  // namespace huruf::content
