#pragma once
// Judges a child's finger against one shape's strokes, one stroke at a time in the table's
// order. A stroke counts when the finger goes down within the start radius of its start
// (and nearer that start than to its end or to another stroke's start still to come), then
// follows the guide within the off-guide tolerance, forwards, to its end. The down event
// itself starts the stroke, wherever in the radius it lands. Between two pointer samples
// the finger is taken to move in a straight line, and that segment is judged, so a phone's
// few far-apart moves are judged as densely as a mouse's. A dot (a stroke of one point)
// counts at the down. A failure asks the same stroke again from the next down; the moves
// and the up of a finger that failed or finished a stroke are Waiting.

#include <cstddef>
#include <vector>

#include "tracing/stroke_shape.h"

namespace huruf::tracing {

struct MatchTolerance {
    float startRadius;  // stage pixels
    float offGuide;     // stage pixels
};

// On an 844x390 phone the stage is drawn at 0.4875, so 1 CSS px is about 2.05 stage px.
// Off the guide: 60 stage px, 29 CSS px, about 4.7 mm, a little over half a fingertip: a
// finger whose middle is anywhere on the letter's ink is on the guide (the letters are drawn
// so that no ink lies farther than that from a stroke). Start: 80 stage px, 39 CSS px,
// about 6 mm, larger, since a first touch lands less precisely than a moving finger.
inline constexpr MatchTolerance kPhoneTolerance{80.f, 60.f};

enum class TraceVerdict {
    Waiting,         // nothing is being traced (no finger down, or the event changed nothing)
    Tracing,         // the finger is on the current stroke's guide, going forwards
    StrokeDone,      // the current stroke reached its end; the next one is asked for
    ShapeDone,       // the last stroke reached its end
    WrongStart,      // down away from the current stroke's start (or at another stroke's)
    WrongDirection,  // down at the stroke's end, or going back along the guide
    OffGuide,        // left the guide by more than the tolerance, or lifted before the end
};

bool isFailure(TraceVerdict verdict);

class StrokeMatcher {
public:
    StrokeMatcher(const TraceShape& shape, MatchTolerance tolerance);
    TraceVerdict down(TracePoint p);
    TraceVerdict move(TracePoint p);
    TraceVerdict up(TracePoint p);
    std::size_t strokeIndex() const { return m_stroke; }  // the stroke asked for; the count when done
    float progress() const;                                // 0..1 along the current stroke
    bool done() const { return m_stroke >= m_guides.size(); }
    void reset();  // the current stroke asked again, from no finger down

private:
    struct Guide {
        std::vector<TracePoint> points;
        std::vector<float> along;  // arc length at each point
        float length = 0;
    };
    struct Nearest {
        float distance, along;
    };
    Nearest nearest(const Guide& guide, TracePoint p, float from, float to) const;
    TraceVerdict step(TracePoint p, TracePoint moveFrom);
    float coveredAhead(const Guide& guide, TracePoint a, TracePoint b) const;
    TraceVerdict finishStroke();
    TraceVerdict fail(TraceVerdict verdict);

    std::vector<Guide> m_guides;
    MatchTolerance m_tolerance;
    std::size_t m_stroke = 0;
    bool m_tracing = false;   // a finger is down on the current stroke
    bool m_ignoring = false;  // a finger is down after a failure or a finished stroke
    float m_along = 0;        // how far along the current guide the finger has come
    float m_travelled = 0;    // how far the finger has gone since it came down
    float m_startAllowance = 0;  // how far off the guide it may be while it leaves the start
    TracePoint m_last;
};

}  // namespace huruf::tracing
