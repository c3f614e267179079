#pragma once
// Makes the stroke table's shapes: every letter in the course's order in each of its forms,
// placed on the stage in the pack's font, with strokes found on the rendered glyph (the body
// thinned to its centreline and walked from where a teacher starts it, the dots, the hamza
// and the bar after it) and a small table of corrections where the centreline alone does
// not say how a teacher writes the letter.

#include <string>
#include <vector>

#include "tracing/stroke_shape.h"

namespace huruf::tracing {

// The shapes with their text, placement and strokes; a shape whose glyph does not come out
// as its letter should (a dot missing, a mark joined to the body) is named in `problems`.
std::vector<TraceShape> makeShapes(std::vector<std::string>& problems);

// The table as JSON, one stroke a line.
std::string writeStrokeTable(const std::vector<TraceShape>& shapes, const std::string& font);

}  // namespace huruf::tracing
