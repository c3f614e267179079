#pragma once
// The way into the grown-ups' corner and the corner itself, drawn by the host layer over the
// stage. On the main menu a small button in the empty corner at the bottom left says "for
// grown-ups"; a tap on it shows the grown-up hold's card (grown_up_hold.h), and only a
// two-second hold opens the corner's page (corner_page.h), which its close button or the
// back key shut. A child who taps the button meets the card and its cancel button, never the
// page. The app knows nothing of it: the button covers none of the menu's own targets, and
// while the card or the page shows they take every touch and key. The page has two sides: the
// map of what the child learnt, and keeping (the switch, the children, export and import,
// and the lines that tell the grown-up what happened), a tab apart.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host/corner_line.h"
#include "platform/host/grown_up_hold.h"
#include "platform/host/keeping_page.h"
#include "platform/host/overlay.h"
#include "platform/host/record_keeper.h"

namespace huruf {

class GrownUpCorner {
public:
    enum class Showing { Nothing, Check, Page };
    enum class Side { Map, Keeping };

    GrownUpCorner(const Clock& clock, RecordKeeper& keeper, int stageWidth, int stageHeight);

    Showing showing() const { return m_showing; }
    Side side() const { return m_side; }
    void showSide(Side side);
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
    StageBox tabBox() const;
    KeepingLayout keepingLayout() const;
    KeepingFacts keepingFacts() const;
    // More lines for the keeping side, under the keeper's own; asked each time it is drawn.
    void addLines(std::function<std::vector<CornerLine>()> lines) { m_lineSources.push_back(std::move(lines)); }
    // Whether the pointer at (x, y) is over something the corner's drawing answers.
    bool answersAt(double x, double y, bool onMenu) const;

private:
    // What a tap on the page reaches: Child0 + n is the nth child's picture.
    enum Target { None = -1, Close, Tab, Toggle, Add, Remove, Export, Import, Child0 };
    Target targetAt(double x, double y) const;
    void act(Target target);

    RecordKeeper& m_keeper;
    GrownUpHold m_hold;
    int m_width, m_height;
    Showing m_showing = Showing::Nothing;
    Side m_side = Side::Map;
    bool m_pressed = false;  // a press began on the way in
    Target m_pressedTarget = None;
    bool m_confirmRemove = false;
    std::vector<std::function<std::vector<CornerLine>()>> m_lineSources;
};

}  // namespace huruf
