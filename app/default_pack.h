#pragma once
// The default content pack compiled into the binary.

#include <memory>

#include "platform/content/content_loader.h"

namespace huruf {

// Loads and checks the embedded pack; throws ContentError (a broken build).
std::unique_ptr<ContentPack> loadDefaultPack(const PackKeeping& keeping = {});

}  // namespace huruf
