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

// The pack at `path`, loaded keeping what `keeping` says, or without one the default pack.
// A refusal is written to `err` as its content error and gives null.
std::unique_ptr<ContentPack> loadChosenPack(const std::optional<std::string>& path,
                                            const DefaultPackLoader& loadDefault, std::ostream& err,
                                            const PackKeeping& keeping = {});

}  // namespace huruf
