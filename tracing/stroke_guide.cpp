/*
 * Lays a stroke's guide onto pieces found in a screen clip, measuring places as distance along the
 * stroke's polyline. attach comes first, and again when the clip is replaced, because the pieces
 * are kept as raw pointers this class does not own. show then sets the dots, start and arrow for
 * one stroke; showFinger takes the elapsed time and moves the finger alone, so hide leaves the
 * finger as it was.
 */
#include "tracing/stroke_guide.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/clip.h"

namespace huruf::tracing {

float lineLength(const std::vector<TracePoint>& line) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    return length;
}

// Uses up the distance segment by segment: on (0,0), (100,0), (100,50) a distance of 120 leaves 20
// for the second and gives (100,20), direction pi/2.
PointOnLine pointAlong(const std::vector<TracePoint>& line, float distance) {
    if (line.empty()) return {};
    if (line.size() == 1) return {line.front(), 0};
    float left = std::max(distance, 0.f);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const TracePoint a = line[i - 1], b = line[i];
        const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // A repeated point has no direction, and its zero length would be a divisor below.
        if (length <= 0) continue;
        const float direction = std::atan2(dy, dx);
        if (left <= length || i + 1 == line.size()) {
            const float t = std::min(left / length, 1.f);
            return {{a.x + dx * t, a.y + dy * t}, direction};
        }
        left -= length;
    }
    return {line.back(), 0};
}

void StrokeGuide::attach(Clip& screen) {
    m_dots.clear();
    if (const Clip* guide = screen.at("guide").clip())
        for (const Clip::Child& child : guide->children()) m_dots.push_back(child.object.get());
    m_start = screen.child("start");
    m_arrow = screen.at("arrow").clip();
    m_finger = screen.child("finger");
    hide();
    hideFinger();
}

void StrokeGuide::hide() {
    for (DisplayObject* d : m_dots) d->setVisible(false);
    if (m_start) m_start->setVisible(false);
    if (m_arrow) m_arrow->setVisible(false);
}

void StrokeGuide::show(const Stroke& stroke) {
    hide();
    if (stroke.points.empty()) return;
    const float length = lineLength(stroke.points);
    // The path's dots from the start to the end, evenly; the start dot covers the first.
    const std::size_t wanted = std::size_t(length / kDotStep) + 1;
    // A length of 100 wants 3 + 1 = 4 dots, 33.3 apart, so the last lands on the stroke's end.
    for (std::size_t i = 0; i < m_dots.size() && i < wanted && stroke.points.size() > 1; ++i) {
        const float along = wanted > 1 ? length * float(i) / float(wanted - 1) : 0;
        const TracePoint p = pointAlong(stroke.points, along).at;
        m_dots[i]->setX(std::round(p.x));
        m_dots[i]->setY(std::round(p.y));
        m_dots[i]->setVisible(true);
    }
    if (m_start) {
        m_start->setX(stroke.points.front().x);
        m_start->setY(stroke.points.front().y);
        m_start->setVisible(true);
    }
    // A dot is tapped: no way to go, no arrow.
    if (m_arrow && stroke.points.size() > 1) {
        const PointOnLine on = pointAlong(stroke.points, std::min(kArrowAlong, length * 0.5f));
        const double turn = on.direction / (2 * std::numbers::pi);
        // Downwards is a turn of 0.25, frame 5; upwards is -0.25, which the floor brings to 0.75,
        // frame 13. A turn just under 1 rounds to 16, and the modulo takes it back to frame 1.
        const int frame = int(std::lround((turn - std::floor(turn)) * kArrowFrames)) % kArrowFrames + 1;
        m_arrow->setX(std::round(on.at.x));
        m_arrow->setY(std::round(on.at.y));
        m_arrow->showFrame(frame);
        m_arrow->stop();
        m_arrow->setVisible(true);
    }
}

bool StrokeGuide::showFinger(const Stroke& stroke, double elapsedMs) {
    if (!m_finger || stroke.points.empty()) return false;
    // A 260-pixel stroke takes 500 ms; a one-point stroke is given 208 pixels, 400 ms, and
    // pointAlong ignores the distance for it.
    const float along = float(elapsedMs / 1000.0 * kFingerSpeed);
    // A tapped dot: the finger stands on it a moment.
    const float length = stroke.points.size() > 1 ? lineLength(stroke.points) : kFingerSpeed * 0.4f;
    if (along > length) {
        hideFinger();
        return false;
    }
    // Whole pixels: the finger's place reads the same from every host's maths library.
    const TracePoint p = pointAlong(stroke.points, along).at;
    m_finger->setX(std::round(p.x));
    m_finger->setY(std::round(p.y));
    m_finger->setVisible(true);
    return true;
}

void StrokeGuide::hideFinger() {
    if (m_finger) m_finger->setVisible(false);
}

}  // namespace huruf::tracing
