#pragma once
// The module `render`: pictures of the stage as the window draws it, for hosts without a
// window (the headless driver's `shot`), so they map Cairo and Pango only when they draw.

#include <optional>
#include <string>

#include "platform/content/content_pack.h"
#include "platform/host/frame_view.h"
#include "platform/modules/module_loader.h"

namespace huruf {

struct ShotModule {
    static constexpr const char* kName = "render";
    static constexpr std::uint32_t kVersion = 2;
    ModuleInfo info = moduleInfoOf<ShotModule>();
    // The one-line message naming the font package to install when no Arabic font is found.
    std::optional<std::string> (*missingArabicFontMessage)();
    // Draws `frame` into the PNG `file`, `width` x `height` output pixels; false when it
    // cannot be written.
    bool (*writeShot)(const ContentPack& pack, const FrameView& frame, int width, int height, const std::string& file);
};

// The module's table, for code that links the module's library itself.
const ShotModule& cairoShotModule();

}  // namespace huruf
