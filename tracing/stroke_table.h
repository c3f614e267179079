#pragma once
// Reads the stroke table (content/tables/tracing_strokes.json):
//   {"version":1,"font":NAME,"shapes":[{"key","letter","form","text","fontSize","box":[x,y,w,h],
//     "strokes":[{"kind":"body"|"dot"|"hamza"|"bar","points":[[x,y],...]}]}]}
// Strictly: unknown keys, a missing one, a point off the stage, a body of fewer than two
// points, a shape without strokes or one whose first stroke is not its body, a repeated key:
// each is refused with a message naming the shape and the JSON pointer.

#include <string>
#include <string_view>
#include <vector>

#include "tracing/stroke_shape.h"

namespace huruf::tracing {

// The shapes in table order; on a problem, none, and `error` says what and where.
std::vector<TraceShape> readStrokeTable(std::string_view json, std::string& error);

const char* strokeKindName(StrokeKind kind);

}  // namespace huruf::tracing
