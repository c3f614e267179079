/*
 * Renders a single frame to a PNG with a renderer made for that call, and offers this through a
 * function table.
 */
#include "platform/render/shot_module.h"

#include "platform/render/fonts.h"
#include "platform/render/renderer.h"

namespace huruf {

namespace {

bool writeShot(const ContentPack& pack, const FrameView& frame, int width, int height, const std::string& file) {
    Renderer renderer(pack);
    renderer.setOutputSize(width, height);
    renderer.draw(frame);
    return renderer.writePng(file);
}

}  // namespace

const ShotModule& cairoShotModule() {
    // Built on the first call and kept until the program exits.
    static const ShotModule table{.missingArabicFontMessage = &missingArabicFontMessage, .writeShot = &writeShot};
    return table;
}

}  // namespace huruf
