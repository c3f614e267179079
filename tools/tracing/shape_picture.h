#pragma once
// A shape as the contact sheet shows it: the letter pale, and over it every stroke's guide
// as the activity draws the current one (a dotted path, a dot at its start, an arrow at its
// end), each stroke in its own colour and numbered in the order it is written.

#include <string>

#include "tracing/stroke_matcher.h"
#include "tracing/stroke_shape.h"

namespace huruf::tracing {

// Writes the picture, the stage scaled by `scale`, as a PNG; false when it cannot.
bool writeShapePicture(const TraceShape& shape, MatchTolerance tolerance, double scale, const std::string& file);

}  // namespace huruf::tracing
