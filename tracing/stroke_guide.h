#pragma once
// The current stroke's guide over the pale letter: a dotted path (the children of the
// `guide` clip, round dots from a pool, set along the stroke), the start dot (`start`, drawn
// centred on its origin), an arrow a little way along the stroke pointing the way it goes
// (`arrow`, a clip of kArrowFrames frames, frame k pointing (k - 1) * 360 / kArrowFrames
// degrees clockwise from the stage's right), and the finger (`finger`, its fingertip at its
// origin) that writes the stroke once to show how.

#include <cstddef>
#include <vector>

#include "tracing/stroke_shape.h"

namespace huruf {
class Clip;
class DisplayObject;
}

namespace huruf::tracing {

// A point `distance` stage pixels along a polyline (its end when the line is shorter), and
// the direction the line goes there, in radians clockwise from the stage's right.
struct PointOnLine {
    TracePoint at;
    float direction = 0;
};
PointOnLine pointAlong(const std::vector<TracePoint>& line, float distance);
float lineLength(const std::vector<TracePoint>& line);

class StrokeGuide {
public:
    static constexpr float kDotStep = 26;        // stage pixels between the path's dots
    static constexpr float kArrowAlong = 70;     // where the arrow stands on the stroke
    static constexpr int kArrowFrames = 16;
    static constexpr float kFingerSpeed = 520;   // stage pixels a second, a child's pace

    // The pieces of the clip now showing; any may be missing.
    void attach(Clip& screen);
    // The guide of `stroke`, or none (the shape is written).
    void show(const Stroke& stroke);
    void hide();
    // The finger at `elapsedMs` of its showing of `stroke`; false once it has written it
    // (it is hidden then).
    bool showFinger(const Stroke& stroke, double elapsedMs);
    void hideFinger();

private:
    std::vector<DisplayObject*> m_dots;
    DisplayObject* m_start = nullptr;
    Clip* m_arrow = nullptr;
    DisplayObject* m_finger = nullptr;
};

}  // namespace huruf::tracing
