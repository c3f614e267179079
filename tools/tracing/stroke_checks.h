#pragma once
// What the build asks of every shape of the stroke table, against its glyph as the renderer
// draws it: each guide lies on the ink (at least 95% of the points along it, every few
// pixels, inside the glyph), the strokes cover the letter (every ink pixel within the
// tolerance of a stroke), the body comes first and is drawn on the letter's largest part,
// and the ink lies whole on the stage, unclipped by the box.

#include <string>
#include <vector>

#include "tracing/stroke_matcher.h"
#include "tracing/stroke_shape.h"

namespace huruf::tracing {

// What is wrong with the shape, each problem a line naming the shape; none when it passes.
std::vector<std::string> checkShape(const TraceShape& shape, MatchTolerance tolerance);

// The polyline's points every `step` pixels along it (its own points among them).
std::vector<TracePoint> pointsAlong(const std::vector<TracePoint>& line, float step);

}  // namespace huruf::tracing
