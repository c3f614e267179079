/*
 * Runs a small state machine over the stage: an entry button on the menu, then the hold card, then
 * a page with two sides. A lasted hold turns the card into the page, whether a release in
 * takesPointer or the clock in advance notices it first. Drawing and hit-testing share the same
 * box functions, so a box moved there moves in both. Taps on the page go through targetAt to act,
 * which works on the RecordKeeper held by reference; the keeper must outlive the corner.
 */
#include "platform/host/grown_up_corner.h"

#include <algorithm>

#include "platform/host/corner_page.h"

namespace huruf {

namespace {

const char* const kWhy = "ركن الكبار";
const char* const kWhyEnglish = "The grown-ups' corner";
const char* const kDetail = "ما تعلّمه طفلك، على هذا الجهاز وحده · What your child learnt, on this device alone";

constexpr OverlayColour kEntry{0.93, 0.92, 0.88};
constexpr OverlayColour kEntryInk{0.35, 0.35, 0.40};

}  // namespace

GrownUpCorner::GrownUpCorner(const Clock& clock, RecordKeeper& keeper, int stageWidth, int stageHeight)
    : m_keeper(keeper), m_hold(clock, stageWidth, stageHeight), m_width(stageWidth), m_height(stageHeight) {}

StageBox GrownUpCorner::entryBox() const {
    // Below the menu's last row, in its empty corner at the bottom left: an eighth of the
    // stage high, at least 100 stage pixels, so that on a phone a grown-up's finger finds it and
    // its English line is readable.
    const double height = std::max(100.0, m_height * 0.125);
    // The width follows the height. On a stage 720 high an eighth is 90, so the minimum gives a
    // box 260 by 100 at y 604; at 1080 it is 351 by 135 at y 929.
    return {16, m_height - 16 - height, height * 2.6, height};
}

StageBox GrownUpCorner::closeBox() const { return {m_width - 12 - 160.0, 12, 160, 96}; }

StageBox GrownUpCorner::tabBox() const { return {12, 12, 300, 96}; }

KeepingLayout GrownUpCorner::keepingLayout() const { return huruf::keepingLayout(m_width, m_height); }

// Resets the side and any half-finished press or removal, so the next visit opens on the map with
// nothing pending. The hold needs no reset here, since begin() clears it before the card shows
// again.
void GrownUpCorner::close() {
    m_showing = Showing::Nothing;
    m_side = Side::Map;
    m_pressed = false;
    m_pressedTarget = None;
    m_confirmRemove = false;
}

void GrownUpCorner::showSide(Side side) {
    m_side = side;
    m_confirmRemove = false;
}

KeepingFacts GrownUpCorner::keepingFacts() const {
    KeepingFacts facts;
    facts.canKeep = m_keeper.canKeep();
    facts.keeping = m_keeper.keeping();
    for (const learning::ChildRecord& child : m_keeper.record().children()) facts.pictures.push_back(child.picture);
    facts.current = int(m_keeper.record().currentChild());
    facts.confirmRemove = m_confirmRemove;
    // The keeper's lines go in first: the page draws just the first kCornerLinesShown, so lines
    // from the added sources are the ones that drop off when there are too many.
    facts.lines = m_keeper.lines();
    for (const auto& source : m_lineSources)
        for (CornerLine& line : source()) facts.lines.push_back(std::move(line));
    return facts;
}

// Close and Tab are tested first because both sides have them; the map side has no other targets.
// The rest uses the layout keepingPage draws from.
GrownUpCorner::Target GrownUpCorner::targetAt(double x, double y) const {
    if (closeBox().contains(x, y)) return Close;
    if (tabBox().contains(x, y)) return Tab;
    if (m_side == Side::Map) return None;
    const KeepingLayout layout = keepingLayout();
    const std::size_t children = m_keeper.record().children().size();
    for (std::size_t child = 0; child < children && child < layout.children.size(); ++child)
        if (layout.children[child].contains(x, y)) return Target(Child0 + int(child));
    // Add answers under the same condition that draws it: once the children fill the layout's
    // boxes, the button is gone and its place is dead.
    if (children < layout.children.size() && layout.add.contains(x, y)) return Add;
    if (layout.toggle.contains(x, y)) return Toggle;
    if (layout.remove.contains(x, y)) return Remove;
    if (layout.exportButton.contains(x, y)) return Export;
    if (layout.importButton.contains(x, y)) return Import;
    return None;
}

void GrownUpCorner::act(Target target) {
    // The pending removal is cleared before the switch, so that any action between the two taps
    // cancels it. Choosing another child after the first tap therefore can't lead to that child
    // being removed by a single further tap.
    const bool confirming = m_confirmRemove;
    m_confirmRemove = false;
    switch (target) {
        case None: break;
        case Close: close(); break;
        case Tab: showSide(m_side == Side::Map ? Side::Keeping : Side::Map); break;
        case Toggle: m_keeper.setKeeping(!m_keeper.keeping()); break;
        case Add: m_keeper.addChild(); break;
        case Remove:
            if (confirming)
                m_keeper.removeChild(m_keeper.record().currentChild());
            else
                m_confirmRemove = true;
            break;
        case Export: m_keeper.exportRecord(); break;
        case Import: m_keeper.importRecord(); break;
        // The remaining values are pictures: Child0 + 2 chooses the child at index 2.
        default: m_keeper.record().choose(std::size_t(target - Child0)); break;
    }
}

bool GrownUpCorner::takesPointer(PointerPhase phase, double x, double y, std::int64_t atUs, bool onMenu) {
    switch (m_showing) {
        case Showing::Check:
            switch (m_hold.takesPointer(phase, x, y, atUs)) {
                case GrownUpHold::Outcome::Held: m_showing = Showing::Page; break;
                case GrownUpHold::Outcome::Cancelled: close(); break;
                case GrownUpHold::Outcome::Nothing: break;
            }
            return true;
        case Showing::Page: {
            const Target target = targetAt(x, y);
            if (phase == PointerPhase::Down) m_pressedTarget = target;
            if (phase == PointerPhase::Cancel) m_pressedTarget = None;
            if (phase == PointerPhase::Up) {
                const Target pressed = m_pressedTarget;
                m_pressedTarget = None;
                // A tap counts when press and release meet the same target. If the clock opened
                // the page while the finger was still down, its release finds no pressed target
                // here and so does nothing.
                if (target != None && target == pressed)
                    act(target);
                else
                    m_confirmRemove = false;  // a tap anywhere else undoes remove's first tap
            }
            return true;
        }
        case Showing::Nothing: break;
    }
    const bool onEntry = onMenu && entryBox().contains(x, y);
    // A press that began on the way in is the corner's until it ends.
    if (!onEntry && !m_pressed) return false;
    switch (phase) {
        case PointerPhase::Down: m_pressed = onEntry; break;
        case PointerPhase::Move: break;
        case PointerPhase::Up:
            // Sliding onto the button from elsewhere, or off it before release, doesn't open the
            // card. begin() must run as the card appears, to drop any earlier hold and restart the
            // hold's record of when the host last looked.
            if (m_pressed && onEntry) {
                m_showing = Showing::Check;
                m_hold.begin();
            }
            m_pressed = false;
            break;
        case PointerPhase::Cancel: m_pressed = false; break;
    }
    return true;
}

bool GrownUpCorner::takesKey(Key key) {
    // While the card or page shows, keys other than Back are swallowed too, so they don't reach
    // the app beneath.
    if (m_showing == Showing::Nothing) return false;
    if (key == Key::Back) close();
    return true;
}

void GrownUpCorner::advance() {
    // A finger resting still may send no events, so this frame check is what opens the page before
    // the release.
    if (m_showing == Showing::Check && m_hold.advance() == GrownUpHold::Outcome::Held) m_showing = Showing::Page;
}

std::optional<std::int64_t> GrownUpCorner::nextDueUs() const {
    return m_showing == Showing::Check ? m_hold.nextDueUs() : std::nullopt;
}

bool GrownUpCorner::answersAt(double x, double y, bool onMenu) const {
    switch (m_showing) {
        case Showing::Check: return m_hold.holdBox().contains(x, y) || m_hold.cancelBox().contains(x, y);
        case Showing::Page: return targetAt(x, y) != None;
        case Showing::Nothing: return onMenu && entryBox().contains(x, y);
    }
    return false;
}

Overlay GrownUpCorner::overlay(bool onMenu) const {
    switch (m_showing) {
        case Showing::Check: return m_hold.overlay({kWhy, kWhyEnglish, kDetail});
        case Showing::Page:
            if (m_side == Side::Keeping) return keepingPage(keepingFacts(), m_width, m_height, closeBox(), tabBox());
            return cornerPage(cornerFacts(m_keeper.record()), m_width, m_height, closeBox(), tabBox());
        case Showing::Nothing: break;
    }
    // On the menu the overlay is bounded by the entry box alone; off the menu it stays empty.
    Overlay out;
    if (!onMenu) return out;
    const StageBox entry = entryBox();
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Box, entry, kEntry));
    out.parts.back().lineColour = kEntryInk;
    out.parts.back().lineWidth = 2;
    out.parts.push_back(OverlayPart::label({entry.x, entry.y + entry.height * 0.05, entry.width, entry.height * 0.5},
                                           "للكبار", entry.height * 0.34, kEntryInk));
    out.parts.push_back(OverlayPart::label({entry.x, entry.y + entry.height * 0.5, entry.width, entry.height * 0.45},
                                           "Grown-ups", entry.height * 0.24, kEntryInk));
    out.bounds = entry;
    return out;
}

}  // namespace huruf
