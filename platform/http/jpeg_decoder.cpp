/*
 * Decodes a JPEG to RGBA with TurboJPEG in two steps: the header gives the size, which is checked,
 * and only then are the pixels allocated and decoded. Each failure sets `error` and returns
 * nothing.
 */
#include "platform/http/jpeg_decoder.h"

#include <turbojpeg.h>

#include <memory>

namespace huruf {

namespace {

// The TurboJPEG handle is a plain void pointer; this lets unique_ptr destroy it on every return
// path.
struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

std::optional<Picture> decodeJpeg(std::span<const std::uint8_t> bytes, int maxSide, std::string& error) {
    std::unique_ptr<void, HandleCloser> handle(tjInitDecompress());
    if (!handle) {
        error = "cannot start the JPEG decoder";
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (bytes.empty() || tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                                             &width, &height, &subsampling, &colourspace) != 0) {
        error = "not a JPEG picture";
        return std::nullopt;
    }
    // Bounds the allocation below: with a `maxSide` of 4096 the buffer is at most 4096 * 4096 * 4
    // = 67108864 bytes.
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " is larger than " +
                std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return std::nullopt;
    }
    // Four bytes a pixel with no padding between rows, which the pitch of 0 in the decode call
    // relies on. The product is taken in size_t because it can exceed an int.
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    // Limiting scans stops a progressive picture of endless tiny scans from eating the CPU.
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), picture.rgba.data(), width,
                      0, height, TJPF_RGBA, TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(handle.get()) != TJERR_WARNING) {
        // A warning (such as data missing at the end) still leaves a picture to show.
        error = std::string("broken JPEG picture: ") + tjGetErrorStr2(handle.get());
        return std::nullopt;
    }
    return picture;
}

}  // namespace huruf
