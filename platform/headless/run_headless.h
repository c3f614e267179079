#pragma once
// `huruf --headless`: loads the pack, starts the app and runs the script.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

// Loads the embedded default pack; throws ContentError.
using DefaultPackLoader = std::function<std::unique_ptr<ContentPack>()>;

// Returns the exit status: 0 done or quit, 1 a script line failed, 2 bad flags or pack.
int runHeadless(const std::vector<std::string>& args, const BehaviourRegistry& registry,
                const DefaultPackLoader& loadDefault, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace huruf
