#include "platform/host/offline_mark.h"

#include "platform/host/card_colours.h"

namespace huruf {

namespace {

const char* const kMark = "يُحفظ للعمل دون إنترنت · Saving for offline use";
const char* const kLine = "لم يُحفظ التطبيق كله على هذا الجهاز بعد: أبقوه متصلاً قليلاً · "
                          "Not all of the app is kept on this device yet: stay online a little longer";

}  // namespace

Overlay offlineMark(const StageBox& entry) {
    Overlay out;
    const double size = entry.height * 0.2, x = entry.x + entry.width + size;
    const StageBox dot{x, entry.y + entry.height - size * 1.6, size * 0.7, size * 0.7};
    out.parts.push_back(OverlayPart::filled(OverlayPart::Kind::Disc, dot, card::kAccent));
    const StageBox words{dot.x + size, entry.y + entry.height - size * 2.1, size * 17, size * 1.6};
    out.parts.push_back(OverlayPart::label(words, kMark, size, card::kQuiet));
    out.bounds = {dot.x, words.y, words.x + words.width - dot.x, words.height};
    return out;
}

Overlay offlineLine(int stageWidth, int stageHeight) {
    Overlay out;
    const double h = stageHeight;
    const StageBox line{stageWidth * 0.05, h * 0.94, stageWidth * 0.9, h * 0.04};
    out.parts.push_back(OverlayPart::label(line, kLine, h * 0.024, card::kQuiet));
    out.bounds = line;
    return out;
}

}  // namespace huruf
