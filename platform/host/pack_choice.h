#pragma once
// The pack a host runs: the one its --content flag names, or the embedded default pack.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/content/content_loader.h"
#include "platform/content/content_pack.h"

namespace huruf {

// Loads the embedded default pack; throws ContentError.
using DefaultPackLoader = std::function<std::unique_ptr<ContentPack>()>;

// What the window and the driver keep of their pack: the pictures' pixels go once checked,
// and the renderer decodes a picture again when it draws it (the window keeps it while it
// is on screen; the driver draws only for a shot). The default pack is loaded with it too.
inline constexpr PackKeeping kPicturesDecodedWhenDrawn{.picturePixels = false};

// The pack at `path`, loaded keeping what `keeping` says, or without one the default pack.
// A refusal is written to `err` as its content error and gives null.
std::unique_ptr<ContentPack> loadChosenPack(const std::optional<std::string>& path,
                                            const DefaultPackLoader& loadDefault, std::ostream& err,
                                            const PackKeeping& keeping = {});

}  // namespace huruf
