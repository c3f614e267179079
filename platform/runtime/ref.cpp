/*
 * Forwards steps to the instance behind the handle and does nothing when there is none. Frame and
 * playback steps go through clip(), so they are also skipped for instances of other kinds. Each
 * step returns the handle itself, which lets calls be chained past a skipped one. The handle holds
 * a bare pointer and does not keep its instance alive.
 */
#include "platform/runtime/ref.h"

#include "platform/runtime/clip.h"

namespace huruf {

Clip* Ref::clip() const { return m_object ? m_object->asClip() : nullptr; }

const Ref& Ref::showFrame(int frame) const {
    if (Clip* c = clip()) c->showFrame(frame);
    return *this;
}
const Ref& Ref::playFrom(int frame) const {
    if (Clip* c = clip()) c->playFrom(frame);
    return *this;
}
const Ref& Ref::showFrame(std::string_view label) const {
    if (Clip* c = clip()) c->showFrame(label);
    return *this;
}
const Ref& Ref::playFrom(std::string_view label) const {
    if (Clip* c = clip()) c->playFrom(label);
    return *this;
}
const Ref& Ref::stop() const {
    if (Clip* c = clip()) c->stop();
    return *this;
}
const Ref& Ref::play() const {
    if (Clip* c = clip()) c->play();
    return *this;
}
const Ref& Ref::setVisible(bool visible) const {
    if (m_object) m_object->setVisible(visible);
    return *this;
}
const Ref& Ref::setHandCursor(bool hand) const {
    if (m_object) m_object->setHandCursor(hand);
    return *this;
}
const Ref& Ref::setColourTransform(const ColourTransform& transform) const {
    if (m_object) m_object->setColourTransform(transform);
    return *this;
}
const Ref& Ref::bind(EventType type, std::string_view key, Handler handler) const {
    if (m_object) m_object->bind(type, key, std::move(handler));
    return *this;
}
const Ref& Ref::unbind(EventType type, std::string_view key) const {
    if (m_object) m_object->unbind(type, key);
    return *this;
}
// An empty handle answers with another empty one, so lookups can be chained without a test between
// them.
Ref Ref::at(std::string_view name) const {
    Clip* c = clip();
    return c ? c->at(name) : Ref();
}

}  // namespace huruf
