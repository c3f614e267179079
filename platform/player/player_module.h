#pragma once
// The module `player`: the windowed player (SDL, Cairo, Pango, libcurl), loaded by `huruf`
// only when it opens a window.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/run_headless.h"

namespace huruf {

struct PlayerModule {
    // runPlayer's arguments and exit status.
    int (*run)(const std::vector<std::string>& args, const BehaviourRegistry& registry,
               const DefaultPackLoader& loadDefault, std::ostream& err);
};

// The module's table, for code that links the module's library itself.
const PlayerModule& sdlPlayerModule();

}  // namespace huruf
