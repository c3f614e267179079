/*
 * Makes JPEG files in memory: a flat picture is compressed with TurboJPEG, and the two other
 * functions edit the bytes of such a file without decoding it. withSize changes the dimensions
 * alone, while withScans appends copies of the final scan. An empty vector from the encoder passes
 * through either editor as empty, so a failure carries to the end of a chain.
 */
#include "jpeg_fixtures.h"

#include <turbojpeg.h>

#include "platform/image/jpeg_scan_work.h"

namespace huruf::test {

std::vector<std::uint8_t> encodedJpeg(int width, int height, int flags, bool grey) {
    const int channels = grey ? 1 : 3;
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * std::size_t(channels), grey ? 128 : 0);
    if (!grey)
        for (std::size_t i = 0; i < pixels.size(); i += 3) pixels[i] = 200;  // red
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle, pixels.data(), width, 0, height, grey ? TJPF_GRAY : TJPF_RGB, &jpeg, &size,
                                   grey ? TJSAMP_GRAY : TJSAMP_444, 90, flags);
    std::vector<std::uint8_t> out;
    // The buffer belongs to TurboJPEG, so its bytes are copied before tjFree.
    if (!failed) out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

std::vector<std::uint8_t> withSize(std::vector<std::uint8_t> jpeg, int width, int height) {
    for (std::size_t at = 2; at + 9 < jpeg.size();) {
        const int marker = jpeg[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            jpeg[at + 5] = std::uint8_t(height >> 8), jpeg[at + 6] = std::uint8_t(height);
            jpeg[at + 7] = std::uint8_t(width >> 8), jpeg[at + 8] = std::uint8_t(width);
            return jpeg;
        }
        // The stored length counts its own two bytes but not the marker's two: a length of 67
        // moves 69 bytes on.
        at += 2 + std::size_t(jpeg[at + 2] << 8 | jpeg[at + 3]);
    }
    return {};  // no frame header
}

std::vector<std::uint8_t> withScans(const std::vector<std::uint8_t>& jpeg, int scans) {
    if (jpeg.size() < 4) return {};
    // The last scan runs from its marker to the end-of-image marker, the file's last two bytes.
    std::size_t last = 0;
    for (std::size_t at = 0; at + 1 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) last = at;
    const std::size_t end = jpeg.size() - 2;
    std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(end));
    // Scans already present count: one scan and a target of 3 give two copies, and a lower target
    // adds none.
    for (int n = image::jpegScanWork(jpeg).scans; n < scans; ++n)
        out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(last), jpeg.begin() + std::ptrdiff_t(end));
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

}  // namespace huruf::test
