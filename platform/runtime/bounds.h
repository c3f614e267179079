#pragma once
// The box an object's drawing covers on its current frame, in its parent's coordinates:
// what a clip's width and height are. Shapes count by their boxes (strokes aside), text
// fields and bitmaps by theirs, buttons by their up drawing; children hidden by their own
// flag do not count, but a hidden ancestor does not matter.

#include <optional>

namespace huruf {

class DisplayObject;

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// Nothing when the object draws nothing.
std::optional<Box> boundsInParent(const DisplayObject& object);

}  // namespace huruf
