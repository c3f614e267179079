#pragma once
// The headless driver's command-line flags.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_sdk.h"

namespace huruf {

struct HeadlessOptions {
    std::optional<std::string> content;  // absent: the embedded default pack
    std::string script = "-";            // "-": standard input
    SimulatedAdOptions ads;
    // --monkey N --seed S [--replay FILE]: seeded random events instead of a script.
    std::optional<std::int64_t> monkeyEvents;
    std::uint64_t seed = 0;
    std::optional<std::string> replay;
    std::string adFlags;  // the advertising flags as given, to repeat in a replay command
};

// Parses the flags after --headless. Returns nothing and sets `error` on a bad flag.
std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace huruf
