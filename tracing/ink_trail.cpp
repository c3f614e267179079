#include "tracing/ink_trail.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/clip.h"
#include "platform/runtime/colour_transform.h"

namespace huruf::tracing {

void InkTrail::attach(Clip* container) {
    m_dots.clear();
    if (container)
        for (const Clip::Child& child : container->children()) m_dots.push_back(child.object.get());
    clear();
}

void InkTrail::clear() {
    for (DisplayObject* d : m_dots) {
        d->setVisible(false);
        d->setColourTransform(ColourTransform::identity());
    }
    m_count = 0;
    m_carry = 0;
}

void InkTrail::put(TracePoint p) {
    if (m_dots.empty()) return;
    DisplayObject* d = dot(m_count++);
    // Whole pixels, as the guide's: the same on every host's maths library.
    d->setX(std::round(p.x));
    d->setY(std::round(p.y));
    d->setColourTransform(ColourTransform::identity());
    d->setVisible(true);
}

void InkTrail::startAt(TracePoint p) {
    put(p);
    m_last = p;
    m_carry = 0;
}

void InkTrail::lineTo(TracePoint p) {
    const float dx = p.x - m_last.x, dy = p.y - m_last.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0) return;
    // Dots every kStep along the segment, going on from where the last segment left off;
    // the move's own point ends the line, so the ink reaches the finger.
    float at = kStep - m_carry;
    for (; at < length; at += kStep) put({m_last.x + dx * at / length, m_last.y + dy * at / length});
    m_carry = length - (at - kStep);
    if (m_carry > kStep / 2) {
        put(p);
        m_carry = 0;
    }
    m_last = p;
}

void InkTrail::setAlpha(std::size_t from, std::size_t to, double alpha) {
    ColourTransform faded;
    faded.multiplier[3] = alpha;
    from = std::max(from, m_count > m_dots.size() ? m_count - m_dots.size() : 0);
    for (std::size_t n = from; n < to && !m_dots.empty(); ++n) dot(n)->setColourTransform(faded);
}

void InkTrail::hide(std::size_t from, std::size_t to) {
    from = std::max(from, m_count > m_dots.size() ? m_count - m_dots.size() : 0);
    for (std::size_t n = from; n < to && !m_dots.empty(); ++n) dot(n)->setVisible(false);
}

void InkTrail::forget(std::size_t from, std::size_t to) {
    hide(from, to);
    if (to == m_count && from <= to) m_count = from;
}

}  // namespace huruf::tracing
