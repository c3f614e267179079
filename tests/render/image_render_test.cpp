// Pictures: the pack's images and bitmaps, scaled into their boxes and tinted.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "platform/content/content_loader.h"
#include "platform/runtime/clip.h"
#include "render_harness.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

// A PNG file of `side` x `side` pixels of one colour.
std::string solidPng(int side, double r, double g, double b) {
    // Cairo's context and the surface are counted separately, so destroying the context once
    // painting is done leaves the surface alive for the PNG writer.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    // Cairo hands the encoded file over in pieces, so the callback appends each piece to the
    // string that closure points to. The lambda captures nothing because cairo takes a plain
    // function pointer.
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

TEST(ImageRendering, PackImagesScaledIntoTheirBoxAndTinted) {
    const std::string png = solidPng(4, 1, 0, 0);
    const std::string json = R"({"format": 1, "stage": {"width": 200, "height": 200, "fps": 10, "background": "#FFFFFF"},
        "images": {"red": {"file": "red.png"}},
        "symbols": {"Pic": {"layers": [[{"shape": "image", "image": "red", "x": 0, "y": 0, "width": 50, "height": 50}]]},
                    "RootClip": {"layers": [[{"symbol": "Pic", "name": "p", "x": 100, "y": 100}]]}}})";
    // The loader answers for red.png alone and gives nullopt for any other path, so no picture is
    // read from disk.
    auto pack = loadContentPackFromText(json, "test/content.json", [&](const std::string& path) {
        return path == "red.png" ? std::optional<std::string>(png) : std::nullopt;
    });
    // Taken before the move below, since pack must not be dereferenced after it.
    const ContentPack& loaded = *pack;
    ScriptSession session(std::move(pack), noBehaviours());
    Runtime& runtime = session.runtime();
    Renderer renderer(loaded);
    DisplayList list;
    list.build(runtime.root());
    renderer.draw(list);
    // The clip at 100,100 stretches the 4 x 4 picture over 100 to 150: 125 is its middle, while 90
    // and 155 lie just off its left and right edges.
    EXPECT_TRUE(near(pixelAt(renderer, 125, 125), {255, 0, 0}));
    EXPECT_TRUE(near(pixelAt(renderer, 90, 125), {255, 255, 255}));
    EXPECT_TRUE(near(pixelAt(renderer, 155, 125), {255, 255, 255}));

    // The tint must replace the red, not add to it: any red left over would fail the check for 0,
    // 128, 0.
    runtime.root().child("p")->setColourTransform(ColourTransform::tint(0, 128, 0));
    list.build(runtime.root());
    renderer.draw(list);
    EXPECT_TRUE(near(pixelAt(renderer, 125, 125), {0, 128, 0}));
}

}  // namespace
}  // namespace huruf::test
