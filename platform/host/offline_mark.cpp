/*
 * Builds the two offline notices as lists of overlay parts for a host to draw. Both functions
 * depend only on their arguments and keep no state: one scales from the height of the box it
 * stands beside, the other from the stage size. Each sets `bounds` by hand, so moving a part means
 * checking that rectangle too.
 */
#include "platform/host/offline_mark.h"

#include "platform/host/card_colours.h"

namespace huruf {

namespace {

const char* const kMark = "يُحفظ للعمل دون إنترنت";
const char* const kMarkEnglish = "Saving for offline use";
const char* const kLine = "لم يُحفظ كله للعمل دون إنترنت بعد: أبقوه متصلاً قليلاً";
const char* const kLineEnglish = "Not yet all kept for offline use: stay online a little longer";

}  // namespace

Overlay offlineMark(const StageBox& entry) {
    // A dot and two quiet lines, Arabic above the English, level with the way in's foot.
    Overlay out;
    const double size = entry.height * 0.2, x = entry.x + entry.width + size;
    // With an entry 100 high, size is 20: the dot spans 48 to 34 above the entry's foot, and the
    // two labels meet at 40, so the dot sits beside their seam.
    const StageBox dot{x, entry.y + entry.height - size * 2.4, size * 0.7, size * 0.7};
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, dot, card::kAccent));
    const StageBox arabic{dot.x + size, entry.y + entry.height - size * 3.6, size * 12, size * 1.6};
    const StageBox english{arabic.x, arabic.y + arabic.height, arabic.width, size * 1.4};
    out.parts.push_back(OverlayPart::label(arabic, kMark, size, card::kQuiet));
    out.parts.push_back(OverlayPart::label(english, kMarkEnglish, size * 0.8, card::kQuiet));
    // The dot gives only the left edge; its height falls inside the labels' span, which gives the
    // top and bottom.
    out.bounds = {dot.x, arabic.y, english.x + english.width - dot.x, english.y + english.height - arabic.y};
    return out;
}

Overlay offlineLine(int stageWidth, int stageHeight) {
    Overlay out;
    const double h = stageHeight;
    // At the foot of the page's left column, under the children.
    const StageBox arabic{stageWidth * 0.02, h * 0.915, stageWidth * 0.46, h * 0.035};
    // Ends at 0.915 + 0.035 + 0.03 = 0.98 of the height, just inside the stage.
    const StageBox english{arabic.x, arabic.y + arabic.height, arabic.width, h * 0.03};
    out.parts.push_back(OverlayPart::label(arabic, kLine, h * 0.024, card::kQuiet));
    out.parts.push_back(OverlayPart::label(english, kLineEnglish, h * 0.02, card::kQuiet));
    out.bounds = {arabic.x, arabic.y, arabic.width, english.y + english.height - arabic.y};
    return out;
}

}  // namespace huruf
