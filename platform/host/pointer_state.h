#pragma once
// The pointer as drawing reads it: where it is on the stage, whether it is on the stage at
// all, whether it is held down and on what. A button under the pointer is drawn in its over
// state, or in its down state while the press that went down on it is held.

#include <cstdint>

namespace huruf {

class DisplayList;
class DisplayObject;

// Which button the pointer is over and which one it holds down.
struct ButtonStates {
    const DisplayObject* over = nullptr;
    const DisplayObject* down = nullptr;
};

class PointerState {
public:
    void moveTo(double x, double y);
    // The press went down on the object with this serial (0: on nothing that takes it).
    void press(std::uint64_t serial);
    void release();
    // The pointer left the stage (a mouse out of the window, a lifted finger).
    void leave() { m_inside = false; }

    double x() const { return m_x; }
    double y() const { return m_y; }
    bool held() const { return m_held; }
    bool onStage() const { return m_inside || m_held; }

    // The object under the pointer in `list`, or null when the pointer is not on the stage.
    DisplayObject* hovered(const DisplayList& list) const;
    ButtonStates buttons(const DisplayObject* hovered) const;
    // Whether the hand cursor shows over `hovered`: a button, or an object (or ancestor)
    // that asks for it.
    static bool handOver(const DisplayObject* hovered);

private:
    double m_x = -1, m_y = -1;
    bool m_inside = false;
    bool m_held = false;
    std::uint64_t m_pressedSerial = 0;
};

}  // namespace huruf
