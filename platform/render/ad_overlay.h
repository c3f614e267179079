#pragma once
// The simulated advertising SDK's adverts as the player shows them: a banner strip at the
// bottom centre and a full-window interstitial card with a close button, both plainly
// labelled as test adverts. Boxes are in stage coordinates.

#include <cairo.h>

#include "platform/ads/test_advert_boxes.h"

namespace huruf {

class TextLayouts;

struct AdOverlay {
    bool banner = false;        // the banner is shown
    bool interstitial = false;  // an interstitial is on screen
    bool operator==(const AdOverlay&) const = default;
};

// What the overlay covers: the banner, the whole stage, or nothing.
StageBox overlayBox(const AdOverlay& ads, int stageWidth, int stageHeight);

// Draws the overlay in stage coordinates.
void drawAdOverlay(cairo_t* cr, TextLayouts& text, const AdOverlay& ads, int stageWidth, int stageHeight);

}  // namespace huruf
