/*
 * Hands each frame of a letter clip to the shared tap-replay code, with one fixed kind and the
 * row's own end frame.
 */
#include "activities/letter_clip.h"

#include "activities/tap_replay.h"

namespace huruf {

namespace {
// Must stay static: the tap handler keeps a pointer to it.
constexpr TapReplayKind kLetter{.tapTarget = "tn",
                                .waitsOnFrame1 = false,
                                .throughFrame1 = true,
                                .replayFrame = LetterClip::kReplayFrame,
                                .showsReplayFrame = false,
                                .end = EndStep::Stop};
}

void LetterClip::frameAction(Clip& self, int frame) { tapReplayFrameAction(self, frame, kLetter, m_row.endFrame); }

}  // namespace huruf
