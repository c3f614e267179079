#pragma once
// The simulated advertising SDK's adverts as every host shows them: a banner strip at the
// bottom centre, and a full-stage interstitial card with a close button, both plainly
// labelled as test adverts. The cards are hit-tested here, so a host only draws their
// overlay: the interstitial takes every touch and every key (its close button and the back
// key dismiss it, as on a phone); a press on the banner reaches nothing beneath it.

#include <optional>

#include "platform/ads/simulated_ad_sdk.h"
#include "platform/events/events.h"
#include "platform/host/overlay.h"
#include "platform/host/pointer_phase.h"

namespace huruf {

class AdCards {
public:
    AdCards(SimulatedAdSdk& ads, int stageWidth, int stageHeight);

    bool bannerShown() const;
    bool interstitialShown() const;
    // What to draw over the stage now.
    Overlay overlay() const;

    // A pointer event at a stage point; true when the cards took it.
    bool takesPointer(PointerPhase phase, double x, double y);
    // A key press; true when the cards took it.
    bool takesKey(Key key);
    // The cursor at a stage point while a card decides it: the hand on the close button.
    std::optional<bool> handAt(double x, double y) const;

    StageBox bannerBox() const;
    StageBox closeBox() const;

private:
    SimulatedAdSdk& m_ads;
    int m_width, m_height;
    bool m_pressOnClose = false;
};

}  // namespace huruf
