#include "platform/host/turn_card.h"

#include "platform/host/card_colours.h"

namespace huruf {

namespace {

const char* const kWords = "أدر الهاتف";
const char* const kWordsEnglish = "Turn your phone";

constexpr OverlayColour kFadedBody{0.74, 0.76, 0.80};
constexpr OverlayColour kFadedScreen{0.90, 0.93, 0.96};
constexpr OverlayColour kScreen{0.55, 0.78, 0.95};

// A phone in `body`: its frame, its screen inset, and its button at the end that is its
// bottom (below when upright, at the right once turned a quarter to the left).
void addPhone(Overlay& out, const StageBox& body, bool upright, OverlayColour frame, OverlayColour screen) {
    const double thin = upright ? body.width : body.height;
    const double edge = thin * 0.1, end = thin * 0.28, button = thin * 0.16;
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Box, body, frame));
    const StageBox glass = upright ? StageBox{body.x + edge, body.y + edge, body.width - 2 * edge, body.height - edge - end}
                                   : StageBox{body.x + edge, body.y + edge, body.width - edge - end, body.height - 2 * edge};
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Box, glass, screen));
    const double cx = upright ? body.x + body.width / 2 : body.x + body.width - end / 2;
    const double cy = upright ? body.y + body.height - end / 2 : body.y + body.height / 2;
    out.parts.push_back(
        OverlayPart::filled(OverlayPart::Kind::Disc, {cx - button / 2, cy - button / 2, button, button}, screen));
}

}  // namespace

Overlay TurnCard::overlay() const {
    Overlay out;
    if (!m_showing) return out;
    const double w = m_width, h = m_height;
    const StageBox whole{0, 0, w, h};
    const StageBox card{w * 0.06, h * 0.06, w * 0.88, h * 0.88};
    out.parts = {
        OverlayPart::filled(OverlayPart::Kind::Box, whole, card::kShade),
        OverlayPart::filled(OverlayPart::Kind::Box, card, card::kPaper),
    };
    // The phone as it is held now, upright and faded, at the right where a right-to-left
    // reader starts; the phone as it should be, lying, at the left; a path of dots growing
    // from the one to the other over their tops.
    const double tall = h * 0.36, narrow = tall * 0.52, gap = tall * 0.45, top = h * 0.22, bottom = top + tall;
    const StageBox upright{w / 2 + gap, top, narrow, tall};
    const StageBox lying{w / 2 - gap - tall, bottom - narrow, tall, narrow};
    addPhone(out, upright, true, kFadedBody, kFadedScreen);
    addPhone(out, lying, false, card::kInk, kScreen);
    const double x0 = upright.x + narrow / 2, y0 = top - h * 0.02;
    const double x1 = lying.x + tall / 2, y1 = lying.y - h * 0.03;
    const double cx = w / 2, cy = top - h * 0.12;
    constexpr int kDots = 9;
    for (int i = 0; i < kDots; ++i) {
        const double t = 0.08 + 0.92 * i / (kDots - 1), u = 1 - t;
        const double x = u * u * x0 + 2 * u * t * cx + t * t * x1;
        const double y = u * u * y0 + 2 * u * t * cy + t * t * y1;
        const double r = h * (0.008 + 0.016 * i / (kDots - 1));
        out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, {x - r, y - r, 2 * r, 2 * r}, card::kAccent));
    }
    out.parts.push_back(OverlayPart::label({card.x, h * 0.63, card.width, h * 0.13}, kWords, h * 0.10, card::kInk));
    out.parts.push_back(OverlayPart::label({card.x, h * 0.77, card.width, h * 0.09}, kWordsEnglish, h * 0.06, card::kQuiet));
    out.bounds = whole;
    return out;
}

}  // namespace huruf
