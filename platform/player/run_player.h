#pragma once
// `huruf` without --headless: the window on a pack, with the hosts' shared flags.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/host/pack_choice.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

// Returns the exit status: 0 when the app quit or the window closed, 2 on bad flags, a
// refused pack or no display.
int runPlayer(const std::vector<std::string>& args, const BehaviourRegistry& registry,
              const DefaultPackLoader& loadDefault, std::ostream& err);

}  // namespace huruf
