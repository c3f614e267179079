#pragma once
// The module `player`: the window (SDL, Cairo, Pango), loaded by `huruf` only when it opens
// a window.

#include <iosfwd>

#include "platform/host/host_options.h"
#include "platform/modules/module_loader.h"
#include "platform/player/window_start.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

struct PlayerModule {
    static constexpr const char* kName = "player";
    static constexpr std::uint32_t kVersion = 3;
    ModuleInfo info = moduleInfoOf<PlayerModule>();
    // runPlayer's arguments and exit status.
    int (*run)(const HostOptions& options, PackLoad& pack, const BehaviourRegistry& registry, std::ostream& err);
};

// The module's table, for code that links the module's library itself.
const PlayerModule& sdlPlayerModule();

}  // namespace huruf
