/*
 * Lists the replay clips with the kind and end frame that steer each one.
 */
#include <array>

#include "activities/replay_clip.h"

namespace huruf {

namespace {

using enum ReplayKind;

// The end frame belongs to the clip, the rest to its kind: a tap on `sprite59_344` shows frame 3,
// which plays on until frame 85 shows frame 1. A 0 switches the end check off, as `WB` needs.
constexpr std::array<ReplayRow, 22> kReplays{{
    {"Symbol10_1166", P, 30},
    {"Symbol13_1168", P, 40},
    {"Symbol14_1169", P, 50},
    {"Symbol15_1170", P, 60},
    {"Symbol16_1171", P, 70},
    {"Symbol18_1174", P, 90},
    {"Symbol19_1175", P, 100},
    {"Symbol20_1176", P, 110},
    {"Symbol13copy15_2238", W, 11},
    {"Symbol13copy16_2248", W, 21},
    {"Symbol13copy17_2254", W, 30},
    {"Symbol13copy18_2260", W, 41},
    {"Symbol16copy116_2264", W, 50},
    {"Symbol13copy11_1455", W, 60},
    {"Symbol13copy10_1449", W, 70},
    {"Symbol13copy21_2277", W, 80},
    {"Symbol13copy22_2282", W, 90},
    // Also holds mcHead and mcTail, clips without behaviour.
    {"sprite53copy3_494", WA, 33},
    {"Symbol10copy2_475", WA, 39},
    {"Symbol1copy6_415", WA, 97},
    {"Symbol14444t_545", WB, 0},
    {"sprite59_344", S, 85},
}};

}  // namespace

// Behaviours refer to these rows directly, so the table must remain static.
std::span<const ReplayRow> replayRows() { return kReplays; }

}  // namespace huruf
