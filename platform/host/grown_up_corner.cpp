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

GrownUpCorner::GrownUpCorner(const Clock& clock, const learning::LearnerRecord& record, int stageWidth, int stageHeight)
    : m_record(record), m_hold(clock, stageWidth, stageHeight), m_width(stageWidth), m_height(stageHeight) {}

StageBox GrownUpCorner::entryBox() const {
    // Below the menu's last row, in its empty corner at the bottom left: an eighth of the
    // stage high, at least 100 stage pixels, so that on a phone a grown-up's finger finds it and
    // its English line is readable.
    const double height = std::max(100.0, m_height * 0.125);
    return {16, m_height - 16 - height, height * 2.6, height};
}

StageBox GrownUpCorner::closeBox() const { return {m_width - 12 - 160.0, 12, 160, 96}; }

void GrownUpCorner::close() {
    m_showing = Showing::Nothing;
    m_pressed = false;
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
            const bool onClose = closeBox().contains(x, y);
            if (phase == PointerPhase::Down) m_pressed = onClose;
            if (phase == PointerPhase::Cancel) m_pressed = false;
            if (phase == PointerPhase::Up) {
                if (m_pressed && onClose) close();
                m_pressed = false;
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
    if (m_showing == Showing::Nothing) return false;
    if (key == Key::Back) close();
    return true;
}

void GrownUpCorner::advance() {
    if (m_showing == Showing::Check && m_hold.advance() == GrownUpHold::Outcome::Held) m_showing = Showing::Page;
}

std::optional<std::int64_t> GrownUpCorner::nextDueUs() const {
    return m_showing == Showing::Check ? m_hold.nextDueUs() : std::nullopt;
}

bool GrownUpCorner::answersAt(double x, double y, bool onMenu) const {
    switch (m_showing) {
        case Showing::Check: return m_hold.holdBox().contains(x, y) || m_hold.cancelBox().contains(x, y);
        case Showing::Page: return closeBox().contains(x, y);
        case Showing::Nothing: return onMenu && entryBox().contains(x, y);
    }
    return false;
}

Overlay GrownUpCorner::overlay(bool onMenu) const {
    switch (m_showing) {
        case Showing::Check: return m_hold.overlay({kWhy, kWhyEnglish, kDetail});
        case Showing::Page: return cornerPage(cornerFacts(m_record), m_width, m_height, closeBox());
        case Showing::Nothing: break;
    }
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
