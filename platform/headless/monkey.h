#pragma once
// `huruf --headless --monkey N --seed S`: N seeded pseudo-random events played on a headless
// session as script lines, with the app's invariants checked after each. The same seed,
// pack and flags give the same events on every run.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/ads/simulated_ad_sdk.h"
#include "platform/content/content_pack.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

struct MonkeyOptions {
    std::int64_t events = 0;
    std::uint64_t seed = 0;
    SimulatedAdOptions ads;
    std::string replayPath;    // where the events of a failing run are written
    std::string replayFlags;   // the flags that replay them with `--script`, for the message
};

// Prints the figures line (and, on a violation, what broke and where the replay is).
// Returns 0 without a violation, 1 with one.
int runMonkey(const ContentPack& pack, const BehaviourRegistry& registry, const MonkeyOptions& options,
              std::ostream& out);

}  // namespace huruf
