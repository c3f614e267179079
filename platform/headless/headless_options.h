#pragma once
// The headless driver's command-line flags, beyond the hosts' (host_options.h):
//   --script FILE                 the script to run; "-" or none: standard input
//   --monkey N --seed S [--replay FILE]
//                                 N seeded random events instead of a script
//   --record FILE                 keep the learner record in FILE between runs: read back at
//                                 the start, written whole after each line that changed it;
//                                 the corner's keeping lines are printed as `keeping` lines.
//                                 Without it the driver keeps nothing and prints no such line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host_options.h"

namespace huruf {

// The hosts' flags, and the driver's own.
struct HeadlessOptions : HostOptions {
    std::string script = "-";  // "-": standard input
    // --monkey N --seed S [--replay FILE]: seeded random events instead of a script.
    std::optional<std::int64_t> monkeyEvents;
    std::uint64_t seed = 0;
    std::optional<std::string> replay;
    std::optional<std::string> record;
};

// Parses the flags after --headless. Returns nothing and sets `error` on a bad flag.
std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace huruf
