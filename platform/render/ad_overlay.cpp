/*
 * Draws the test adverts over the stage and tells which area they cover. Both functions test the
 * interstitial first, so it wins when a banner is set too. Positions come from the shared advert
 * boxes or from fractions of the stage's size.
 */
#include "platform/render/ad_overlay.h"

#include <algorithm>
#include <string>

#include "platform/render/text_layout.h"

namespace huruf {

namespace {

const std::string kBannerLabel = "Test advert · إعلان تجريبي";
const std::string kCardTitle = "Test advert";
const std::string kCardSubtitle = "إعلان تجريبي";
const std::string kClose = "×";

void label(cairo_t* cr, TextLayouts& text, const std::string& s, StageBox box, double size, int tag) {
    TextBlock block{&s, box.width, box.height, size, Align::Center, nullptr};
    // Distinct owners per label so each keeps its own layout.
    static const char kOwners[4] = {};
    // The address is the key, not the byte there, so each label needs its own tag from 0 to 3.
    TextLayouts::draw(cr, text.layout(&kOwners[tag], 0, block, {}), box.x, box.y, block);
}

}  // namespace

StageBox overlayBox(const AdOverlay& ads, int stageWidth, int stageHeight) {
    if (ads.interstitial) return {0, 0, double(stageWidth), double(stageHeight)};
    if (ads.banner) return bannerBox(stageWidth, stageHeight);
    return {};
}

void drawAdOverlay(cairo_t* cr, TextLayouts& text, const AdOverlay& ads, int stageWidth, int stageHeight) {
    if (ads.interstitial) {
        cairo_set_source_rgb(cr, 0.13, 0.15, 0.19);
        cairo_paint(cr);
        const double w = stageWidth, h = stageHeight;
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Title and subtitle bands meet without overlapping: at a stage height of 600, the title
        // takes 216 to 300 and the subtitle 300 to 384.
        label(cr, text, kCardTitle, {0, h * 0.36, w, h * 0.14}, h * 0.08, 0);
        label(cr, text, kCardSubtitle, {0, h * 0.50, w, h * 0.14}, h * 0.07, 1);
        const StageBox close = interstitialCloseBox(stageWidth, stageHeight);
        cairo_set_source_rgb(cr, 0.3, 0.33, 0.38);
        cairo_arc(cr, close.x + close.width / 2, close.y + close.height / 2, close.width / 2, 0, 6.283185307179586);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        label(cr, text, kClose, close, close.height * 0.7, 2);
        return;
    }
    if (!ads.banner) return;
    const StageBox box = bannerBox(stageWidth, stageHeight);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
    // Keeps the rectangle as the current path, which a plain fill would clear, so that the stroke
    // below has an outline to draw.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    label(cr, text, kBannerLabel, box, box.height * 0.4, 3);
}

}  // namespace huruf
