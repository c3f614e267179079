#pragma once
// A shape as the pack carries it to the tracing screen. The shape's clip (symbol
// `traceShape_<key>`) draws the letter, pale, as one text shape at the table's box and size,
// and holds its strokes in the teacher's order as hidden placements named `<n>.<kind>`
// (`1.body`, `2.dot`): each an instance of a clip whose one polygon runs through the
// stroke's points in the direction it is written. A polygon has at least three points, so a
// shorter stroke repeats its last point; the repeats are dropped here.

#include <optional>
#include <string>

#include "tracing/stroke_shape.h"

namespace huruf {
struct Symbol;
}

namespace huruf::tracing {

inline constexpr std::string_view kShapeSymbolPrefix = "traceShape_";

// The shape read from its clip's symbol; nothing, and `error` says why, when the symbol is
// not one (no text, no strokes, a stroke's name or drawing not as above).
std::optional<TraceShape> shapeFromSymbol(const Symbol& symbol, std::string& error);

// The letter a shape's text writes (its tatweels and joiners left out), UTF-8.
std::string letterOfText(const std::string& text);

}  // namespace huruf::tracing
