#include "platform/host/grown_up_hold.h"

#include <algorithm>

#include "platform/host/card_colours.h"

namespace huruf {

namespace {

// The hold's progress is redrawn this often while the button is held.
constexpr std::int64_t kProgressStepUs = 50'000;
// A longer gap between the frames (and events) a host shows the card means it was kept from
// looking: time in it does not count as held.
constexpr std::int64_t kUnwatchedGapUs = 250'000;

const char* const kHow = "للكبار: اضغط مطولًا على الزر لمدة ثانيتين";
const char* const kHowEnglish = "For grown-ups: press and hold the button for two seconds";
const char* const kHold = "اضغط مطولًا";
const char* const kHoldEnglish = "Hold";
const char* const kCancel = "إلغاء";
const char* const kCancelEnglish = "Cancel";

constexpr OverlayColour kHoldDone{0.10, 0.62, 0.35};
constexpr OverlayColour kCancelColour{0.86, 0.87, 0.89};

// A button's label: Arabic above, English beneath.
void addLabels(Overlay& out, const StageBox& button, const char* arabic, const char* english, OverlayColour colour) {
    const double half = button.height / 2;
    const StageBox top{button.x, button.y + half * 0.1, button.width, half};
    const StageBox bottom{button.x, button.y + half * 0.9, button.width, half};
    out.parts.push_back(OverlayPart::label(top, arabic, half * 0.55, colour));
    out.parts.push_back(OverlayPart::label(bottom, english, half * 0.45, colour));
}

}  // namespace

GrownUpHold::GrownUpHold(const Clock& clock, int stageWidth, int stageHeight)
    : m_clock(clock), m_width(stageWidth), m_height(stageHeight) {}

void GrownUpHold::begin() {
    endHold();
    m_seenUs = m_clock.nowUs();
}

void GrownUpHold::endHold() {
    m_pressUs.reset();
    m_countedUs.reset();
    m_pressOnCancel = false;
}

StageBox GrownUpHold::holdBox() const {
    // At least 96 stage pixels high, a fingertip's target, where the stage has room; the first
    // button a right-to-left reader meets, at the right.
    const double height = std::min(std::max(96.0, m_height * 0.14), m_height * 0.2);
    const double width = std::min(std::max(height * 2.5, m_width * 0.26), m_width * 0.36);
    return {m_width / 2.0 + m_width * 0.01, m_height * 0.80 - height, width, height};
}

StageBox GrownUpHold::cancelBox() const {
    const StageBox hold = holdBox();
    const double width = hold.width * 0.7;
    return {m_width / 2.0 - m_width * 0.01 - width, hold.y, width, hold.height};
}

GrownUpHold::Outcome GrownUpHold::takesPointer(PointerPhase phase, double x, double y, std::int64_t atUs) {
    m_seenUs = std::max(m_seenUs, atUs);
    const bool onHold = holdBox().contains(x, y);
    const bool onCancel = cancelBox().contains(x, y);
    switch (phase) {
        case PointerPhase::Down:
            endHold();
            m_pressOnCancel = onCancel;
            if (onHold) m_pressUs = m_countedUs = atUs;
            break;
        case PointerPhase::Move:
            if (!onHold) m_pressUs = m_countedUs = std::nullopt;  // a slip off the button starts the hold again
            break;
        case PointerPhase::Up: {
            // A hold that lasted long enough by the stamps passes at its release too.
            if (m_pressUs && onHold && atUs - *m_pressUs >= kHoldUs) {
                endHold();
                return Outcome::Held;
            }
            const bool cancel = m_pressOnCancel && onCancel;
            endHold();
            if (cancel) return Outcome::Cancelled;
            break;
        }
        case PointerPhase::Cancel: endHold(); break;
    }
    return Outcome::Nothing;
}

double GrownUpHold::progress() const {
    if (!m_countedUs) return 0;
    return std::clamp(double(m_clock.nowUs() - *m_countedUs) / kHoldUs, 0.0, 1.0);
}

GrownUpHold::Outcome GrownUpHold::advance() {
    const std::int64_t now = m_clock.nowUs();
    if (m_countedUs && now - m_seenUs > kUnwatchedGapUs) m_countedUs = now;
    m_seenUs = std::max(m_seenUs, now);
    if (m_countedUs && now - *m_countedUs >= kHoldUs) {
        endHold();
        return Outcome::Held;
    }
    return Outcome::Nothing;
}

std::optional<std::int64_t> GrownUpHold::nextDueUs() const {
    if (!m_countedUs) return std::nullopt;
    return std::min(*m_countedUs + kHoldUs, m_clock.nowUs() + kProgressStepUs);
}

Overlay GrownUpHold::overlay(const Card& text) const {
    Overlay out;
    const double w = m_width, h = m_height;
    const StageBox whole{0, 0, w, h};
    const StageBox card{w * 0.12, h * 0.12, w * 0.76, h * 0.76};
    const StageBox hold = holdBox(), cancel = cancelBox();
    const double line = h * 0.045;
    out.parts = {
        OverlayPart::filled(OverlayPart::Kind::Box, whole, card::kShade),
        OverlayPart::filled(OverlayPart::Kind::Box, card, card::kPaper),
        OverlayPart::label({card.x, h * 0.18, card.width, line * 1.6}, text.why, line, card::kInk),
        OverlayPart::label({card.x, h * 0.18 + line * 1.6, card.width, line * 1.4}, text.whyEnglish, line * 0.8, card::kInk),
        OverlayPart::label({card.x, h * 0.36, card.width, line * 1.6}, kHow, line * 0.75, card::kInk),
        OverlayPart::label({card.x, h * 0.36 + line * 1.6, card.width, line * 1.4}, kHowEnglish, line * 0.7, card::kInk),
        OverlayPart::label({card.x, h * 0.50, card.width, line * 1.2}, text.detail, line * 0.7, card::kQuiet),
        OverlayPart::filled(OverlayPart::Kind::Box, cancel, kCancelColour),
    };
    addLabels(out, cancel, kCancel, kCancelEnglish, card::kInk);
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Box, hold, card::kAccent));
    // The hold fills its button from the right, the way the card reads.
    const double done = progress();
    if (done > 0)
        out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Box,
                                 {hold.x + hold.width * (1 - done), hold.y, hold.width * done, hold.height}, kHoldDone));
    addLabels(out, hold, kHold, kHoldEnglish, {1, 1, 1});
    out.bounds = whole;
    return out;
}

}  // namespace huruf
