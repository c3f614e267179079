#pragma once
// The headless driver's command-line flags.

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_sdk.h"

namespace huruf {

struct HeadlessOptions {
    std::optional<std::string> content;  // absent: the embedded default pack
    std::string script = "-";            // "-": standard input
    SimulatedAdOptions ads;
};

// Parses the flags after --headless. Returns nothing and sets `error` on a bad flag.
std::optional<HeadlessOptions> parseHeadlessOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace huruf
