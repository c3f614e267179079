#pragma once
// The pictures that stand for the children kept on a device: four, told apart by colour and
// shape alone, so a child who cannot read yet finds its own.

#include "platform/host/overlay.h"

namespace huruf {

inline constexpr int kChildPictures = 4;

// Draws picture `picture` (0..3) filling `box`, a square.
void drawChildPicture(Overlay& out, int picture, StageBox box);

}  // namespace huruf
