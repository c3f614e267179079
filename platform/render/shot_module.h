#pragma once
// The module `render`: pictures of the stage as the player draws it, for hosts without a
// window (the headless driver's `shot`), so they map Cairo and Pango only when they draw.

#include <optional>
#include <string>

#include "platform/content/content_pack.h"

namespace huruf {

class Clip;

struct ShotPicture {
    int width = 0, height = 0;  // output pixels
    bool banner = false;        // the simulated banner is shown
    bool interstitial = false;  // the simulated interstitial is on screen
};

struct ShotModule {
    // The one-line message naming the font package to install when no Arabic font is found.
    std::optional<std::string> (*missingArabicFontMessage)();
    // Draws the stage under `root` into the PNG `file`; false when it cannot be written.
    bool (*writeShot)(const ContentPack& pack, Clip& root, const ShotPicture& picture, const std::string& file);
};

// The module's table, for code that links the module's library itself.
const ShotModule& cairoShotModule();

}  // namespace huruf
