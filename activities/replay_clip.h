#pragma once
// The replay clips: a picture or button that plays a short animation when tapped. Five
// kinds, which differ only in their tap target, whether they play when placed, what a tap
// does and how the end frame ends the play:
//   P  `tn`: plays when placed; a tap plays from 1, then from 5; the end frame stops it
//   W  `tn`: waits on 1; a tap plays from 1, then from 2; the end frame shows frame 1
//   WA `a`:  waits on 1; a tap plays from 2; the end frame shows frame 1
//   WB `a`:  waits on 1; a tap plays from 2; no end action, the wrap to frame 1 stops it
//   S  `a`:  waits on 1; a tap shows frame 3, whose action plays on; the end frame shows 1

#include <span>
#include <string_view>

#include "activities/tap_replay.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

enum class ReplayKind { P, W, WA, WB, S };

const TapReplayKind& replayKind(ReplayKind kind);

struct ReplayRow {
    std::string_view symbol;
    ReplayKind kind;
    int endFrame;  // 0 for kind WB: its play ends at its last frame
};

std::span<const ReplayRow> replayRows();

class ReplayClip : public ClipBehaviour {
public:
    explicit ReplayClip(const ReplayRow& row) : m_row(row) {}
    void frameAction(Clip& self, int frame) override;

private:
    const ReplayRow& m_row;
};

}  // namespace huruf
