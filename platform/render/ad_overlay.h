#pragma once
// The simulated advertising SDK's adverts as the player shows them: a banner strip at the
// bottom centre and a full-window interstitial card with a close button, both plainly
// labelled as test adverts. Boxes are in stage coordinates.

#include <cairo.h>

namespace huruf {

class TextLayouts;

struct AdOverlay {
    bool banner = false;        // the banner is shown
    bool interstitial = false;  // an interstitial is on screen
    bool operator==(const AdOverlay&) const = default;
};

struct StageBox {
    double x = 0, y = 0, width = 0, height = 0;
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

StageBox bannerBox(int stageWidth, int stageHeight);
StageBox interstitialCloseBox(int stageWidth, int stageHeight);
// What the overlay covers: the banner, the whole stage, or nothing.
StageBox overlayBox(const AdOverlay& ads, int stageWidth, int stageHeight);

// Draws the overlay in stage coordinates.
void drawAdOverlay(cairo_t* cr, TextLayouts& text, const AdOverlay& ads, int stageWidth, int stageHeight);

}  // namespace huruf
