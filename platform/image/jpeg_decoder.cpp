// JPEG through TurboJPEG.

#include <turbojpeg.h>

#include <memory>

#include "platform/image/image_formats.h"
#include "platform/image/jpeg_scan_work.h"

namespace huruf::image {

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

unsigned long sizeOf(std::span<const std::uint8_t> bytes) { return static_cast<unsigned long>(bytes.size()); }

}  // namespace

std::optional<ImageSize> readJpegSize(std::span<const std::uint8_t> bytes, ImageError& error) {
    Handle handle(tjInitDecompress());
    if (!handle) {
        error = {ImageError::Stage::Header, "cannot start the JPEG decoder"};
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), sizeOf(bytes), &width, &height, &subsampling, &colourspace) !=
        0) {
        error = {ImageError::Stage::Header, tjGetErrorStr2(handle.get())};
        return std::nullopt;
    }
    // Tables alone, without a frame, read as a picture of no size.
    if (width == 0 || height == 0) {
        error = {ImageError::Stage::Header, "JPEG datastream contains no image"};
        return std::nullopt;
    }
    return ImageSize{width, height};
}

bool jpegWorkWithin(std::span<const std::uint8_t> bytes, const ImageLimits& limits, ImageError& error) {
    const JpegScanWork work = jpegScanWork(bytes);
    if (work.blockVisits > limits.maxBlockVisits) {
        error = {ImageError::Stage::Pixels, "its " + std::to_string(work.scans) + " scans visit " +
                                                std::to_string(work.blockVisits) + " blocks, more than " +
                                                std::to_string(limits.maxBlockVisits)};
        return false;
    }
    if (work.scans > limits.maxScans) {
        error = {ImageError::Stage::Pixels, "more than " + std::to_string(limits.maxScans) + " scans"};
        return false;
    }
    return true;
}

bool decodeJpegInto(std::span<const std::uint8_t> bytes, const ImageLimits& limits, Picture& picture,
                    ImageError& error) {
    Handle handle(tjInitDecompress());
    if (!handle) {
        error = {ImageError::Stage::Pixels, "cannot start the JPEG decoder"};
        return false;
    }
    // The scan count above stops at the first marker it cannot follow; the decoder's own
    // limit covers whatever lies beyond.
    const int flags = TJFLAG_LIMITSCANS | (limits.refuseDamaged ? TJFLAG_STOPONWARNING : 0);
    if (tjDecompress2(handle.get(), bytes.data(), sizeOf(bytes), picture.rgba.data(), picture.width, 0, picture.height,
                      TJPF_RGBA, flags) == 0)
        return true;
    // A warning (data missing at the end) still leaves a picture to show, unless damage
    // refuses it.
    if (!limits.refuseDamaged && tjGetErrorCode(handle.get()) == TJERR_WARNING) return true;
    error = {ImageError::Stage::Pixels, tjGetErrorStr2(handle.get())};
    return false;
}

}  // namespace huruf::image
