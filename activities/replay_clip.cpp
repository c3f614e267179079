#include "activities/replay_clip.h"

#include <array>

namespace huruf {

namespace {

constexpr std::array<TapReplayKind, 5> kKinds{{
    {"tn", false, true, 5, false, EndStep::Stop},        // P
    {"tn", true, true, 2, false, EndStep::ShowFrame1},   // W
    {"a", true, false, 2, false, EndStep::ShowFrame1},   // WA
    {"a", true, false, 2, false, EndStep::None},         // WB
    {"a", true, false, 3, true, EndStep::ShowFrame1},    // S
}};

}  // namespace

const TapReplayKind& replayKind(ReplayKind kind) { return kKinds[std::size_t(kind)]; }

void ReplayClip::frameAction(Clip& self, int frame) {
    tapReplayFrameAction(self, frame, replayKind(m_row.kind), m_row.endFrame);
}

}  // namespace huruf
