#pragma once
// One letter in one of its forms as the tracing activity shows it: the text drawn, where and
// how large, and the strokes a child writes over it, each a polyline in stage pixels in the
// direction it is written.

#include <string>
#include <vector>

namespace huruf::tracing {

struct TracePoint {
    float x = 0, y = 0;  // stage pixels
};

enum class StrokeKind { Body, Dot, Hamza, Bar };

struct Stroke {
    StrokeKind kind = StrokeKind::Body;
    std::vector<TracePoint> points;  // in the direction it is written; a dot is one point, tapped
};

struct TraceShape {
    std::string key;       // "ba.isolated", "ba.initial", ...: the letter's key and its form
    std::string letter;    // the letter, UTF-8
    std::string form;      // isolated | initial | medial | final
    std::string text;      // what is drawn, UTF-8: the letter with tatweels for its joins
    double fontSize = 0;   // stage pixels, in the pack's Arabic font
    // The text box on the 1500x800 stage: one line, centred in the box both ways, as the
    // renderer draws a text shape's box (Align::Center, clipped to the box). The box is
    // larger than the stage (a line of Naskh this size is taller than it) and placed so
    // the ink of the letter sits in the middle of the stage.
    float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    std::vector<Stroke> strokes;  // the teacher's order: the body from its right first, then dots, hamza, bar
};

inline constexpr float kStageWidth = 1500, kStageHeight = 800;

}  // namespace huruf::tracing
