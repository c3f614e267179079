#pragma once
// The flags every host takes: the pack to run and how the simulated advertising SDK behaves
// on this device.
//   --content PATH                          a pack folder or its content.json
//   --ads full|unsupported|no-interstitial|setup-error
//   --banner-handover immediate|deferred
//   --interstitial ok|fail|hold

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_sdk.h"

namespace huruf {

struct HostOptions {
    std::optional<std::string> content;  // absent: the embedded default pack
    SimulatedAdOptions ads;
    std::string adFlags;  // the advertising flags as given, to repeat in a command line
};

enum class FlagResult { Taken, NotMine, Bad };

// A host's own flags beyond the shared ones: reads `flag` and its value, NotMine for a flag
// it does not know, Bad with the reason in `error`.
using OwnFlags = std::function<FlagResult(const std::string& flag, const std::string& value, std::string& error)>;

// Reads "--flag value" pairs (a lone --headless is skipped) into `options`, and those it
// does not know through `own`. False, with the reason in `error`, on a flag neither knows,
// a missing value or a bad one.
bool readHostFlags(const std::vector<std::string>& args, HostOptions& options, const OwnFlags& own,
                   std::string& error);

}  // namespace huruf
