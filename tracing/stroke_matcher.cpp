#include "tracing/stroke_matcher.h"

#include <algorithm>
#include <cmath>

namespace huruf::tracing {

namespace {

// The finger's way between two samples is judged every few pixels.
constexpr float kSampleStep = 4;
// Two places on the guide this close in distance are a tie, and the later one is taken:
// where a guide turns back on itself the finger goes on, not back.
constexpr float kTie = 3;
// How much longer the guide may be than the finger's way along it: the finger cuts its
// turns, the more so between far-apart samples.
constexpr float kCutTurns = 1.25f;

float distance(TracePoint a, TracePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

float distanceToSegment(TracePoint p, TracePoint a, TracePoint b) {
    const float dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.f, 1.f) : 0;
    return distance(p, {a.x + dx * t, a.y + dy * t});
}

}  // namespace

bool isFailure(TraceVerdict verdict) {
    return verdict == TraceVerdict::WrongStart || verdict == TraceVerdict::WrongDirection ||
           verdict == TraceVerdict::OffGuide;
}

StrokeMatcher::StrokeMatcher(const TraceShape& shape, MatchTolerance tolerance) : m_tolerance(tolerance) {
    for (const Stroke& stroke : shape.strokes) {
        Guide guide;
        guide.points = stroke.points;
        float along = 0;
        for (std::size_t i = 0; i < guide.points.size(); ++i) {
            if (i > 0) along += distance(guide.points[i - 1], guide.points[i]);
            guide.along.push_back(along);
        }
        guide.length = along;
        m_guides.push_back(std::move(guide));
    }
}

StrokeMatcher::Nearest StrokeMatcher::nearest(const Guide& guide, TracePoint p, float from, float to) const {
    // The guide's points and segments between arc lengths [from, to]: first the least
    // distance, then the latest place within a tie of it.
    struct Candidate {
        float distance, along;
    };
    std::vector<Candidate> candidates;
    const auto& pts = guide.points;
    if (pts.size() == 1) return {distance(p, pts[0]), 0};
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const float a0 = guide.along[i], a1 = guide.along[i + 1];
        if (a1 < from || a0 > to) continue;
        const float length = a1 - a0;
        const float dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
        float t = length > 0 ? ((p.x - pts[i].x) * dx + (p.y - pts[i].y) * dy) / (length * length) : 0;
        const float lo = length > 0 ? std::max(0.f, (from - a0) / length) : 0;
        const float hi = length > 0 ? std::min(1.f, (to - a0) / length) : 0;
        t = std::clamp(t, lo, hi);
        const TracePoint q{pts[i].x + dx * t, pts[i].y + dy * t};
        candidates.push_back({distance(p, q), a0 + length * t});
    }
    if (candidates.empty()) return {distance(p, pts.front()), 0};
    float best = candidates.front().distance;
    for (const Candidate& c : candidates) best = std::min(best, c.distance);
    Nearest result{best, -1};
    for (const Candidate& c : candidates)
        if (c.distance <= best + kTie && c.along > result.along) result = {c.distance, c.along};
    return result;
}

TraceVerdict StrokeMatcher::down(TracePoint p) {
    if (done()) return TraceVerdict::ShapeDone;
    m_tracing = false;
    m_ignoring = false;
    const Guide& guide = m_guides[m_stroke];
    const float fromStart = distance(p, guide.points.front());
    for (std::size_t later = m_stroke + 1; later < m_guides.size(); ++later) {
        const float fromLater = distance(p, m_guides[later].points.front());
        if (fromLater < fromStart && fromLater <= m_tolerance.startRadius) return fail(TraceVerdict::WrongStart);
    }
    const float fromEnd = distance(p, guide.points.back());
    if (guide.length > 0 && fromEnd < fromStart &&
        (fromEnd <= m_tolerance.startRadius || fromStart <= m_tolerance.startRadius))
        return fail(TraceVerdict::WrongDirection);
    if (fromStart > m_tolerance.startRadius) return fail(TraceVerdict::WrongStart);
    // Taken from this touch: the stroke starts here, and until the finger has gone a radius
    // it may be as far off the guide as it came down.
    m_along = 0;
    m_startAllowance = std::max(m_tolerance.offGuide, fromStart + kSampleStep);
    m_travelled = 0;
    m_last = p;
    m_tracing = true;
    if (guide.length == 0) return finishStroke();
    return TraceVerdict::Tracing;
}

TraceVerdict StrokeMatcher::move(TracePoint p) {
    if (done()) return TraceVerdict::ShapeDone;
    if (!m_tracing) return TraceVerdict::Waiting;
    const float length = distance(m_last, p);
    const int steps = std::max(1, int(std::ceil(length / kSampleStep)));
    const TracePoint from = m_last;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const TraceVerdict verdict = step({from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t}, from);
        if (verdict != TraceVerdict::Tracing) return verdict;
    }
    return TraceVerdict::Tracing;
}

TraceVerdict StrokeMatcher::up(TracePoint p) {
    if (done()) return TraceVerdict::ShapeDone;
    if (!m_tracing) {
        m_ignoring = false;
        return TraceVerdict::Waiting;
    }
    const TraceVerdict verdict = move(p);
    if (verdict != TraceVerdict::Tracing) return verdict;
    // Lifted before the end: the guide was not followed to its end.
    return fail(TraceVerdict::OffGuide);
}

float StrokeMatcher::coveredAhead(const Guide& guide, TracePoint a, TracePoint b) const {
    // From the finger's place on the guide forwards, in sample steps, while the guide stays
    // within the tolerance of the finger's way from a to b.
    const float limit = std::min(guide.length, m_along + 2 * m_tolerance.startRadius);
    std::size_t i = 0;
    while (i + 1 < guide.points.size() && guide.along[i + 1] <= m_along) ++i;
    float at = m_along;
    for (; at < limit; at += kSampleStep) {
        while (i + 1 < guide.points.size() && guide.along[i + 1] < at) ++i;
        if (i + 1 >= guide.points.size()) break;
        const float length = guide.along[i + 1] - guide.along[i];
        const float t = length > 0 ? (at - guide.along[i]) / length : 0;
        const TracePoint g{guide.points[i].x + (guide.points[i + 1].x - guide.points[i].x) * t,
                           guide.points[i].y + (guide.points[i + 1].y - guide.points[i].y) * t};
        if (distanceToSegment(g, a, b) > m_tolerance.offGuide) break;
    }
    return at - m_along;
}

TraceVerdict StrokeMatcher::step(TracePoint q, TracePoint moveFrom) {
    const Guide& guide = m_guides[m_stroke];
    const float travel = distance(m_last, q);
    m_travelled += travel;
    m_last = q;
    const float allowed = m_travelled < m_tolerance.startRadius ? m_startAllowance : m_tolerance.offGuide;
    const float back = m_tolerance.offGuide;
    // The finger's next place on the guide is looked for from a little behind its last to
    // the tolerance ahead of it, or farther where the guide ahead keeps within the tolerance
    // of the finger's way since the last sample: a finger that cuts a turn (the top of an
    // upright or a tooth it goes up and back down, between two far-apart samples) comes out
    // on the right side of it, and none leaps to a later part of a guide that crosses itself.
    // Nor can the finger come farther along the guide than it has gone, give or take the
    // turns it cuts: a finger crossing the guide's later part, on its way from where it came
    // down to the start, has not written it.
    const float reachable = m_travelled * kCutTurns + m_tolerance.offGuide;
    const Nearest onGuide =
        nearest(guide, q, m_along - back,
                std::min(m_along + travel + std::max(m_tolerance.offGuide, coveredAhead(guide, moveFrom, q)), reachable));
    if (onGuide.distance > allowed) {
        // Back on the guide's earlier part, clearly nearer it than the part ahead: going
        // backwards. Where the guide goes back over itself both are as near, and the finger
        // has left it.
        const Nearest behind = nearest(guide, q, 0, std::max(0.f, m_along - back));
        const bool backwards = behind.distance + m_tolerance.offGuide / 2 < onGuide.distance;
        return fail(backwards ? TraceVerdict::WrongDirection : TraceVerdict::OffGuide);
    }
    m_along = std::max(m_along, onGuide.along);
    const float endSlack = std::min(m_tolerance.offGuide / 2, guide.length / 4);
    if (m_along >= guide.length - endSlack) return finishStroke();
    return TraceVerdict::Tracing;
}

TraceVerdict StrokeMatcher::finishStroke() {
    m_tracing = false;
    m_ignoring = true;
    m_along = 0;
    ++m_stroke;
    return done() ? TraceVerdict::ShapeDone : TraceVerdict::StrokeDone;
}

TraceVerdict StrokeMatcher::fail(TraceVerdict verdict) {
    m_tracing = false;
    m_ignoring = true;
    m_along = 0;
    return verdict;
}

float StrokeMatcher::progress() const {
    if (done()) return 1;
    const Guide& guide = m_guides[m_stroke];
    return guide.length > 0 ? std::clamp(m_along / guide.length, 0.f, 1.f) : 0;
}

void StrokeMatcher::reset() {
    m_tracing = false;
    m_ignoring = false;
    m_along = 0;
}

}  // namespace huruf::tracing
