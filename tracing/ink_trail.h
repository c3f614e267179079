#pragma once
// The child's ink: dots from a pool the content places (the children of the `ink` clip,
// each a round dot centred on its origin), set down along the finger's path close enough
// to overlap into a line. The pool is used round: past its end the oldest dots move on.
// Dots are counted as they are set down, so a stroke's ink is a range of that count.

#include <cstddef>
#include <vector>

#include "tracing/stroke_shape.h"

namespace huruf {
class Clip;
class DisplayObject;
}

namespace huruf::tracing {

class InkTrail {
public:
    // Stage pixels between two dots of a line: a quarter of the dot's width or less.
    static constexpr float kStep = 8;

    // Takes the pool of `container`'s children and hides them all.
    void attach(Clip* container);
    void clear();
    // A new line at `p` (one dot), then on to each next point.
    void startAt(TracePoint p);
    void lineTo(TracePoint p);
    // Dots set down so far: the start of the next one's range.
    std::size_t count() const { return m_count; }
    // The dots of [from, to) (those still in the pool) drawn at `alpha`, or hidden.
    void setAlpha(std::size_t from, std::size_t to, double alpha);
    void hide(std::size_t from, std::size_t to);
    // The dots of [from, to) hidden, and given back for the next line when none came after
    // them (the ink of a stroke that missed), so misses do not push written ink out.
    void forget(std::size_t from, std::size_t to);

private:
    void put(TracePoint p);
    DisplayObject* dot(std::size_t n) const { return m_dots[n % m_dots.size()]; }

    std::vector<DisplayObject*> m_dots;
    std::size_t m_count = 0;
    TracePoint m_last;
    float m_carry = 0;  // how far the path has come since the last dot
};

}  // namespace huruf::tracing
