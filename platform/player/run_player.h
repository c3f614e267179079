#pragma once
// `huruf` without --headless: the window on a pack, with the hosts' shared flags.

#include <iosfwd>

#include "platform/host/host_options.h"
#include "platform/player/window_start.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

// Runs the window on the pack being loaded, with the flags `options` were read from.
// Returns the exit status: 0 when the app quit or the window closed, 2 on a refused pack or
// no display.
int runPlayer(const HostOptions& options, PackLoad& pack, const BehaviourRegistry& registry, std::ostream& err);

}  // namespace huruf
