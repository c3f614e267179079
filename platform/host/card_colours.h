#pragma once
// The colours the host layer's own cards share (the grown-up check, the turn card, the
// grown-ups' corner), so that they read as one family over any pack.

#include "platform/host/overlay.h"

namespace huruf::card {

inline constexpr OverlayColour kShade{0.10, 0.11, 0.14};   // over the stage behind a card
inline constexpr OverlayColour kPaper{1, 1, 1};            // the card
inline constexpr OverlayColour kInk{0.13, 0.13, 0.16};
inline constexpr OverlayColour kQuiet{0.40, 0.40, 0.45};   // lines of detail
inline constexpr OverlayColour kAccent{0.16, 0.45, 0.75};  // what to press, and bars

}  // namespace huruf::card
