/*
 * Times a wait and draws its card once the wait has lasted long enough. wait() records the start,
 * dueUs() tells the host when to come back, and overlay() draws nothing before then; all three
 * need times from the same clock.
 */
#include "platform/host/wait_card.h"

#include "platform/host/card_colours.h"

namespace huruf {

namespace {

const char* const kWords = "لحظة من فضلك";
const char* const kWordsEnglish = "One moment";

}  // namespace

void WaitCard::wait(bool waiting, std::int64_t nowUs) {
    // Only the change from idle to waiting sets the start, so repeated calls do not postpone the
    // card.
    if (waiting && !m_waiting) m_sinceUs = nowUs;
    m_waiting = waiting;
}

std::optional<std::int64_t> WaitCard::dueUs(std::int64_t nowUs) const {
    // A wait begun at 1,000,000 is due at 1,300,000; from that moment drawnAt() holds and nothing
    // more is due.
    if (!m_waiting || drawnAt(nowUs)) return std::nullopt;
    return m_sinceUs + kDelayUs;
}

Overlay WaitCard::overlay(std::int64_t nowUs) const {
    Overlay out;
    if (!drawnAt(nowUs)) return out;
    const double w = m_width, h = m_height;
    const StageBox whole{0, 0, w, h};
    const StageBox card{w * 0.25, h * 0.28, w * 0.50, h * 0.44};
    out.parts = {
        OverlayPart::filled(OverlayPart::Kind::Box, whole, card::kShade),
        OverlayPart::filled(OverlayPart::Kind::Box, card, card::kPaper),
    };
    // Three dots growing from right to left, as a right-to-left reader follows them.
    const double r0 = h * 0.018, step = h * 0.08;
    for (int i = 0; i < 3; ++i) {
        // On a stage 1000 high the radii are 18, 24.3 and 30.6, with centres 80 right of the
        // middle, on it, and 80 left.
        const double r = r0 * (1 + 0.35 * i), x = w / 2 + step - i * step, y = h * 0.40;
        out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, {x - r, y - r, 2 * r, 2 * r}, card::kAccent));
    }
    out.parts.push_back(OverlayPart::label({card.x, h * 0.47, card.width, h * 0.11}, kWords, h * 0.08, card::kInk));
    out.parts.push_back(OverlayPart::label({card.x, h * 0.59, card.width, h * 0.08}, kWordsEnglish, h * 0.05, card::kQuiet));
    out.bounds = whole;
    return out;
}

}  // namespace huruf
