#pragma once
// The module `player`: the window (SDL, Cairo, Pango), loaded by `huruf` only when it opens
// a window.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/host/pack_choice.h"
#include "platform/modules/module_loader.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

struct PlayerModule {
    static constexpr const char* kName = "player";
    static constexpr std::uint32_t kVersion = 2;
    ModuleInfo info = moduleInfoOf<PlayerModule>();
    // runPlayer's arguments and exit status.
    int (*run)(const std::vector<std::string>& args, const BehaviourRegistry& registry,
               const DefaultPackLoader& loadDefault, std::ostream& err);
};

// The module's table, for code that links the module's library itself.
const PlayerModule& sdlPlayerModule();

}  // namespace huruf
