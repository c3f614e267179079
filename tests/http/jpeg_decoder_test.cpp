// Decoding pictures from outside: good JPEGs come out as RGBA; anything else, and headers
// larger than the limit, are refused before pixels are decoded.

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <vector>

#include "platform/http/jpeg_decoder.h"

namespace huruf::test {
namespace {

std::vector<std::uint8_t> encodedJpeg(int width, int height, int flags = 0) {
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3, 0);
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200;  // red
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 90, flags), 0);
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

// The picture with its frame header claiming other dimensions.
std::vector<std::uint8_t> withSize(std::vector<std::uint8_t> jpeg, int width, int height) {
    for (std::size_t at = 2; at + 9 < jpeg.size();) {
        const int marker = jpeg[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            jpeg[at + 5] = std::uint8_t(height >> 8), jpeg[at + 6] = std::uint8_t(height);
            jpeg[at + 7] = std::uint8_t(width >> 8), jpeg[at + 8] = std::uint8_t(width);
            return jpeg;
        }
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(JpegDecoder, DecodesToRgba) {
    for (int flags : {0, TJFLAG_PROGRESSIVE}) {
        std::string error;
        const auto picture = decodeJpeg(encodedJpeg(16, 8, flags), 4096, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, 16);
        EXPECT_EQ(picture->height, 8);
        ASSERT_EQ(picture->rgba.size(), 16u * 8u * 4u);
        EXPECT_NEAR(picture->rgba[0], 200, 4);
        EXPECT_EQ(picture->rgba[3], 255);
    }
}

TEST(JpegDecoder, RefusesWhatIsNotAPictureWithinTheLimit) {
    const std::vector<std::uint8_t> good = encodedJpeg(16, 8);
    struct Row {
        const char* label;
        std::vector<std::uint8_t> bytes;
        int maxSide;
    } rows[] = {
        {"empty", {}, 4096},
        {"a text", {'h', 'e', 'l', 'l', 'o'}, 4096},
        {"only the start marker", {0xFF, 0xD8}, 4096},
        {"a PNG signature", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, 4096},
        {"20000 x 20000", withSize(good, 20000, 20000), 4096},
        {"one pixel wider than allowed", withSize(good, 4097, 8), 4096},
        {"over a small limit", good, 15},
        {"the header and nothing else", std::vector<std::uint8_t>(good.begin(), good.begin() + 200), 4096},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::string error;
        EXPECT_FALSE(decodeJpeg(row.bytes, row.maxSide, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace huruf::test
