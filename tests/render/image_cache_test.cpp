// The surfaces made for pictures are kept while they are drawn: a pack image off the screen
// for a whole sweep lets its surface go, with the tinted copies made from it, and is made
// again, alike, when it is drawn again.

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>

#include "platform/render/image_cache.h"

namespace huruf {
namespace {

ImageAsset solidImage(const std::string& id, int side, std::uint8_t red) {
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = side;
    for (int i = 0; i < side * side; ++i) picture->rgba.insert(picture->rgba.end(), {red, 0, 0, 255});
    ImageAsset image;
    image.id = id;
    image.width = image.height = side;
    image.pixels = picture;
    return image;
}

std::uint32_t firstPixel(cairo_surface_t* s) {
    cairo_surface_flush(s);
    return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
}

TEST(ImageCache, PackImagesAreKeptOnlyWhileDrawn) {
    const ImageAsset a = solidImage("a", 64, 200), b = solidImage("b", 64, 100);
    ColourTransform half;
    half.multiplier[0] = 0.5;
    ImageCache cache;
    EXPECT_EQ(firstPixel(cache.tinted(cache.image(a), half)), 0xFF640000u);
    cache.image(b);
    EXPECT_EQ(cache.keptBytes(), 3u * 64 * 64 * 4);
    cache.sweep();  // everything was drawn since the last sweep
    cache.image(b);
    cache.sweep();  // a and its tinted copy were not
    EXPECT_EQ(cache.keptBytes(), 64u * 64 * 4);
    cache.sweep();
    EXPECT_EQ(cache.keptBytes(), 0u);
    // Made again from the pack's pixels; a tint asked for anew is of the new surface, even
    // where it lands where the old one was.
    EXPECT_EQ(firstPixel(cache.image(a)), 0xFFC80000u);
    EXPECT_EQ(firstPixel(cache.tinted(cache.image(b), half)), 0xFF320000u);
    EXPECT_EQ(firstPixel(cache.tinted(cache.image(a), half)), 0xFF640000u);
}

}  // namespace
}  // namespace huruf
