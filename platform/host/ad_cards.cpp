/*
 * Draws the simulated SDK's test adverts and decides which input they keep from the app. What is
 * showing is read from the SDK on each call; the one thing remembered here is whether a press
 * began on the close button. Drawing and hit-testing use the same boxes, so the button answers
 * where it is drawn. The interstitial goes before the banner in both.
 */
#include "platform/host/ad_cards.h"

#include <algorithm>

namespace huruf {

namespace {

const char* const kBannerLabel = "Test advert · إعلان تجريبي";
const char* const kCardTitle = "Test advert";
const char* const kCardSubtitle = "إعلان تجريبي";
const char* const kClose = "×";

constexpr OverlayColour kWhite{1, 1, 1};

}  // namespace

AdCards::AdCards(SimulatedAdSdk& ads, int stageWidth, int stageHeight)
    : m_ads(ads), m_width(stageWidth), m_height(stageHeight) {}

bool AdCards::bannerShown() const { return m_ads.bannerState() == "shown"; }
bool AdCards::interstitialShown() const { return m_ads.interstitialState() == "showing"; }

// At least 32 units high and no wider than the stage: on 800 by 600 the strip is 384 by 48, at x
// 208, y 552.
StageBox AdCards::bannerBox() const {
    const double height = std::max(32.0, m_height * 0.08);
    const double width = std::min(double(m_width), height * 8);
    return {(m_width - width) / 2, m_height - height, width, height};
}

// A quarter of the side stays free above and to the right: on 800 by 600 the side is 54, at x
// 732.5, y 13.5.
StageBox AdCards::closeBox() const {
    const double side = std::max(40.0, std::min(m_width, m_height) * 0.09);
    return {m_width - side * 1.25, side * 0.25, side, side};
}

Overlay AdCards::overlay() const {
    Overlay out;
    const double w = m_width, h = m_height;
    if (interstitialShown()) {
        const StageBox whole{0, 0, w, h};
        const StageBox close = closeBox();
        out.parts = {
            OverlayPart::filled(OverlayPart::Kind::Box, whole, {0.13, 0.15, 0.19}),
            OverlayPart::label({0, h * 0.36, w, h * 0.14}, kCardTitle, h * 0.08, kWhite),
            OverlayPart::label({0, h * 0.50, w, h * 0.14}, kCardSubtitle, h * 0.07, kWhite),
            OverlayPart::filled(OverlayPart::Kind::Disc, close, {0.3, 0.33, 0.38}),
            OverlayPart::label(close, kClose, close.height * 0.7, kWhite),
        };
        out.bounds = whole;
    } else if (bannerShown()) {
        const StageBox strip = bannerBox();
        OverlayPart back = OverlayPart::filled(OverlayPart::Kind::Box, strip, {0.96, 0.96, 0.96});
        back.lineColour = {0.55, 0.55, 0.55};
        back.lineWidth = 2;
        out.parts = {back, OverlayPart::label(strip, kBannerLabel, strip.height * 0.4, {0.2, 0.2, 0.2})};
        out.bounds = strip;
    }
    return out;
}

bool AdCards::takesPointer(PointerPhase phase, double x, double y) {
    if (interstitialShown()) {
        const bool onClose = closeBox().contains(x, y);
        if (phase == PointerPhase::Down) m_pressOnClose = onClose;
        if (phase == PointerPhase::Cancel) m_pressOnClose = false;
        if (phase == PointerPhase::Up) {
            // Both ends of the press must be on the button: sliding off before letting go keeps
            // the card up.
            const bool dismiss = m_pressOnClose && onClose;
            m_pressOnClose = false;
            if (dismiss) m_ads.dismiss();
        }
        return true;
    }
    // A press begun on an interstitial that has since gone must not count towards the next one.
    m_pressOnClose = false;
    return phase == PointerPhase::Down && bannerShown() && bannerBox().contains(x, y);
}

bool AdCards::takesKey(Key key) {
    if (!interstitialShown()) return false;
    if (key == Key::Back) m_ads.dismiss();
    return true;
}

// No value leaves the cursor to whatever lies beneath; the banner does not decide it.
std::optional<bool> AdCards::handAt(double x, double y) const {
    if (!interstitialShown()) return std::nullopt;
    return closeBox().contains(x, y);
}

}  // namespace huruf
