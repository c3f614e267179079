#include "activities/letter_clip.h"

#include "activities/tap_replay.h"

namespace huruf {

namespace {
constexpr TapReplayKind kLetter{"tn", false, true, LetterClip::kReplayFrame, false, EndStep::Stop};
}

void LetterClip::frameAction(Clip& self, int frame) { tapReplayFrameAction(self, frame, kLetter, m_row.endFrame); }

}  // namespace huruf
