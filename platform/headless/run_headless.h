#pragma once
// `huruf --headless`: loads the pack, starts the app and runs the script.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/host/pack_choice.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

// Returns the exit status: 0 done or quit, 1 a script line failed, 2 bad flags or pack.
// With `ownsTheProcess` (the process's own driver, which ends on return), the heap grows in
// larger steps, so that the threads loading the pack wait less on each other's growth, and
// the loaded pack is kept until the process ends rather than freed block by block on the
// way out.
int runHeadless(const std::vector<std::string>& args, const BehaviourRegistry& registry,
                const DefaultPackLoader& loadDefault, std::istream& in, std::ostream& out, std::ostream& err,
                bool ownsTheProcess = false);

}  // namespace huruf
