#pragma once
// The way into the grown-ups' corner and the corner itself, drawn by the host layer over the
// stage. On the main menu a small button in the empty corner at the bottom left says "for
// grown-ups"; a tap on it shows the grown-up hold's card (grown_up_hold.h), and only a
// two-second hold opens the corner's page (corner_page.h), which its close button or the
// back key shut. A child who taps the button meets the card and its cancel button, never the
// page. The app knows nothing of it: the button covers none of the menu's own targets, and
// while the card or the page shows they take every touch and key.

#include <cstdint>
#include <optional>

#include "platform/host/grown_up_hold.h"
#include "platform/host/overlay.h"
#include "platform/learning/learner_record.h"

namespace huruf {

class GrownUpCorner {
public:
    enum class Showing { Nothing, Check, Page };

    GrownUpCorner(const Clock& clock, const learning::LearnerRecord& record, int stageWidth, int stageHeight);

    Showing showing() const { return m_showing; }
    // Input from the host, stamped `atUs` on its clock; `onMenu`: the menu is on stage, so the
    // way in is there. True when the corner took it.
    bool takesPointer(PointerPhase phase, double x, double y, std::int64_t atUs, bool onMenu);
    bool takesKey(Key key);
    // A frame: the page opens once the hold has lasted.
    void advance();
    std::optional<std::int64_t> nextDueUs() const;

    // The page at once, as after a hold (the driver's command), and shut again.
    void openPage() { m_showing = Showing::Page; }
    void close();

    Overlay overlay(bool onMenu) const;
    StageBox entryBox() const;
    StageBox closeBox() const;
    // Whether the pointer at (x, y) is over something the corner's drawing answers.
    bool answersAt(double x, double y, bool onMenu) const;

private:
    const learning::LearnerRecord& m_record;
    GrownUpHold m_hold;
    int m_width, m_height;
    Showing m_showing = Showing::Nothing;
    bool m_pressed = false;  // a press began on the entry or the close button
};

}  // namespace huruf
