// Decoding pictures from packs and servers: good PNGs and JPEGs come out as RGBA; anything
// else, headers larger than the limit, and JPEGs whose scans would take too long, are
// refused before pixels are decoded.

#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <string>
#include <vector>

#include "jpeg_fixtures.h"
#include "platform/image/image_decoder.h"

namespace huruf::test {
namespace {

// A grey PNG, interlaced when asked.
std::vector<std::uint8_t> encodedPng(int width, int height, bool interlaced = false) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "could not write a test PNG";
        return out;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_GRAY,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t(width), 0x40);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(ImageDecoder, DecodesToRgba) {
    struct Row {
        const char* label;
        std::vector<std::uint8_t> bytes;
        std::uint8_t red;
    };
    const std::vector<Row> rows{
        {"a JPEG", encodedJpeg(16, 8), 200},
        {"a progressive JPEG", encodedJpeg(16, 8, TJFLAG_PROGRESSIVE), 200},
        {"a PNG", encodedPng(16, 8), 0x40},
        {"an interlaced PNG", encodedPng(16, 8, true), 0x40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ImageError error;
        const auto picture = decodeImage(row.bytes, ImageLimits{}, error);
        ASSERT_TRUE(picture) << error.message;
        EXPECT_EQ(picture->width, 16);
        EXPECT_EQ(picture->height, 8);
        ASSERT_EQ(picture->rgba.size(), 16u * 8u * 4u);
        EXPECT_NEAR(picture->rgba[0], row.red, 4);
        EXPECT_EQ(picture->rgba.back(), 255);
    }
}

TEST(ImageDecoder, RefusesWhatIsNotAPictureWithinTheLimits) {
    const std::vector<std::uint8_t> jpeg = encodedJpeg(16, 8);
    const std::vector<std::uint8_t> png = encodedPng(16, 8);
    const std::vector<std::uint8_t> larger = encodedJpeg(64, 64);
    // Progressive, 4096 x 4096: one scan of its one component visits 262,144 blocks.
    const std::vector<std::uint8_t> large = encodedJpeg(4096, 4096, TJFLAG_PROGRESSIVE, true);
    struct Row {
        const char* label;
        std::vector<std::uint8_t> bytes;
        ImageLimits limits;
        ImageError::Stage stage;
        const char* says = "";
    };
    const std::vector<Row> rows{
        {"empty", {}, {}, ImageError::Stage::Format},
        {"a text", {'h', 'e', 'l', 'l', 'o'}, {}, ImageError::Stage::Format},
        {"only the start marker", {0xFF, 0xD8}, {}, ImageError::Stage::Format},
        {"a JPEG signature and nothing else", {0xFF, 0xD8, 0xFF, 0xE0}, {}, ImageError::Stage::Header},
        {"a PNG signature and nothing else", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, {}, ImageError::Stage::Header},
        {"20000 x 20000", withSize(jpeg, 20000, 20000), {}, ImageError::Stage::Size, "20000 x 20000"},
        {"one pixel wider than allowed", withSize(jpeg, 4097, 8), {}, ImageError::Stage::Size},
        {"over a small limit", jpeg, {.maxSide = 15}, ImageError::Stage::Size},
        {"a PNG over a small limit", png, {.maxSide = 15}, ImageError::Stage::Size},
        {"a JPEG header and nothing else", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 200),
         {}, ImageError::Stage::Header},
        {"a JPEG cut short, where damage refuses", std::vector<std::uint8_t>(larger.begin(), larger.end() - 40),
         {.refuseDamaged = true}, ImageError::Stage::Pixels, "Premature end"},
        {"a PNG cut short", std::vector<std::uint8_t>(png.begin(), png.end() - 14), {}, ImageError::Stage::Pixels},
        {"4096 x 4096 whose last scan repeats 2,000 times", withScans(large, 2000), {}, ImageError::Stage::Pixels,
         "blocks, more than"},
        {"4096 x 4096 of 499 scans", withScans(large, 499), {}, ImageError::Stage::Pixels, "blocks, more than"},
        {"501 scans of a small picture", withScans(encodedJpeg(16, 8, TJFLAG_PROGRESSIVE), 501), {},
         ImageError::Stage::Pixels, "more than 500 scans"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ImageError error;
        EXPECT_FALSE(decodeImage(row.bytes, row.limits, error));
        EXPECT_EQ(error.stage, row.stage) << error.message;
        EXPECT_FALSE(error.message.empty());
        EXPECT_NE(error.message.find(row.says), std::string::npos) << error.message;
    }
}

TEST(ImageDecoder, AProgressivePictureOfManyScansIsDecodedWhileTheirWorkIsSmall) {
    ImageError error;
    const auto picture = decodeImage(withScans(encodedJpeg(64, 64, TJFLAG_PROGRESSIVE), 400), ImageLimits{}, error);
    ASSERT_TRUE(picture) << error.message;
    EXPECT_EQ(picture->width, 64);
}

TEST(ImageDecoder, JpegOnlyRefusesOtherFormats) {
    ImageError error;
    EXPECT_FALSE(decodeJpeg(encodedPng(4, 4), ImageLimits{}, error));
    EXPECT_EQ(error.message, "not a JPEG picture");
    EXPECT_TRUE(decodeJpeg(encodedJpeg(4, 4), ImageLimits{}, error));
}

}  // namespace
}  // namespace huruf::test
