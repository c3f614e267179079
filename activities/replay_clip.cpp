/*
 * Supplies the settings of each replay kind and passes them, with the row's end frame, to the
 * shared tap-replay code.
 */
#include "activities/replay_clip.h"

#include <array>

namespace huruf {

namespace {

// Indexed by the value of `ReplayKind`, so the order must match the enum: `WA` is 2 and picks the
// third entry.
constexpr std::array<TapReplayKind, 5> kKinds{{
    // P
    {.tapTarget = "tn", .waitsOnFrame1 = false, .throughFrame1 = true, .replayFrame = 5, .showsReplayFrame = false,
     .end = EndStep::Stop},
    // W
    {.tapTarget = "tn", .waitsOnFrame1 = true, .throughFrame1 = true, .replayFrame = 2, .showsReplayFrame = false,
     .end = EndStep::ShowFrame1},
    // WA
    {.tapTarget = "a", .waitsOnFrame1 = true, .throughFrame1 = false, .replayFrame = 2, .showsReplayFrame = false,
     .end = EndStep::ShowFrame1},
    // WB
    {.tapTarget = "a", .waitsOnFrame1 = true, .throughFrame1 = false, .replayFrame = 2, .showsReplayFrame = false,
     .end = EndStep::None},
    // S
    {.tapTarget = "a", .waitsOnFrame1 = true, .throughFrame1 = false, .replayFrame = 3, .showsReplayFrame = true,
     .end = EndStep::ShowFrame1},
}};

}  // namespace

// Returns a reference into the static table, not a copy, because the tap handler keeps the
// address.
const TapReplayKind& replayKind(ReplayKind kind) { return kKinds[std::size_t(kind)]; }

void ReplayClip::frameAction(Clip& self, int frame) {
    tapReplayFrameAction(self, frame, replayKind(m_row.kind), m_row.endFrame);
}

}  // namespace huruf
