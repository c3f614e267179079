#include "platform/render/shot_module.h"

#include "platform/render/fonts.h"
#include "platform/render/renderer.h"

namespace huruf {

namespace {

bool writeShot(const ContentPack& pack, Clip& root, const ShotPicture& picture, const std::string& file) {
    Renderer renderer(pack);
    renderer.setOutputSize(picture.width, picture.height);
    DisplayList list;
    list.build(root);
    renderer.draw(list, {}, AdOverlay{picture.banner, picture.interstitial});
    return renderer.writePng(file);
}

}  // namespace

const ShotModule& cairoShotModule() {
    static const ShotModule table{.missingArabicFontMessage = &missingArabicFontMessage, .writeShot = &writeShot};
    return table;
}

}  // namespace huruf
