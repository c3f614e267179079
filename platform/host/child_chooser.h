#pragma once
// Who is playing: when more than one child is kept on the device, the app starts under a
// card of their pictures, big and apart, with nothing to read; a tap on one chooses that
// child's record, and the card goes. It takes every touch and key while it shows, and the
// app stands paused beneath it (AppHost).

#include "platform/host/overlay.h"
#include "platform/host/pointer_phase.h"
#include "platform/learning/learner_record.h"

namespace huruf {

class ChildChooser {
public:
    ChildChooser(learning::LearnerRecord& record, int stageWidth, int stageHeight)
        : m_record(record), m_width(stageWidth), m_height(stageHeight) {}

    // Shows the card when the record holds more than one child.
    void showIfMany() { m_showing = m_record.children().size() > 1; }
    bool showing() const { return m_showing; }
    // True while it shows: it took the event.
    bool takesPointer(PointerPhase phase, double x, double y);
    StageBox pictureBox(std::size_t child) const;
    Overlay overlay() const;

private:
    learning::LearnerRecord& m_record;
    int m_width, m_height;
    bool m_showing = false;
    int m_pressed = -1;  // the picture a press began on
};

}  // namespace huruf
