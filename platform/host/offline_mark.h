#pragma once
// What a host that keeps the app for use offline shows grown-ups until all of it is kept: a
// small mark beside the way into the grown-ups' corner on the main menu, and a line at the
// foot of the corner's page. Unobtrusive: quiet ink, out of the menu's rows.

#include "platform/host/overlay.h"

namespace huruf {

// The menu's mark, beside the corner's way in at `entry`.
Overlay offlineMark(const StageBox& entry);
// The corner page's line, at the foot of its left column, on a stage `stageWidth` x `stageHeight`.
Overlay offlineLine(int stageWidth, int stageHeight);

}  // namespace huruf
