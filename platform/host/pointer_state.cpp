/*
 * Holds the pointer's place and press between events and works out from them which object is
 * hovered, which button is drawn over or down, and whether the hand shows. The object hovered()
 * finds can be passed on to buttons() and handOver().
 */
#include "platform/host/pointer_state.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/display_list.h"
#include "platform/runtime/display_object.h"

namespace huruf {

void PointerState::moveTo(double x, double y) {
    m_x = x;
    m_y = y;
    m_inside = true;
}

void PointerState::press(std::uint64_t serial) {
    m_held = true;
    m_pressedSerial = serial;
}

void PointerState::release() {
    m_held = false;
    m_pressedSerial = 0;
}

// While the press is held the last position still counts, even after leave(), so a drag off the
// stage keeps its object.
DisplayObject* PointerState::hovered(const DisplayList& list) const {
    return onStage() ? list.topmostAt(m_x, m_y) : nullptr;
}

ButtonStates PointerState::buttons(const DisplayObject* hovered) const {
    ButtonStates states;
    if (!hovered || hovered->kind() != ObjectKind::Button) return states;
    // With a press held on serial 5, a button with serial 7 gets neither state; moving back onto 5
    // sets `down` again.
    if (!m_held)
        states.over = hovered;
    else if (hovered->serial() == m_pressedSerial)
        states.down = hovered;
    return states;
}

bool PointerState::handOver(const DisplayObject* hovered) {
    // Starts at the object itself and climbs, so a plain shape inside a button shows the hand too.
    for (const DisplayObject* o = hovered; o; o = o->parent())
        if (o->kind() == ObjectKind::Button || o->handCursor()) return true;
    return false;
}

}  // namespace huruf
