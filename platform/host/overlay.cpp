/*
 * Builds the parts of an overlay and merges overlays, keeping one bounding box around everything
 * drawn.
 */
#include "platform/host/overlay.h"

#include <algorithm>

namespace huruf {

OverlayPart OverlayPart::filled(Kind kind, StageBox box, OverlayColour colour) {
    OverlayPart part;
    part.kind = kind;
    part.box = box;
    part.colour = colour;
    return part;
}

OverlayPart OverlayPart::label(StageBox box, std::string text, double size, OverlayColour colour) {
    OverlayPart part = filled(Kind::Text, box, colour);
    part.text = std::move(text);
    part.textSize = size;
    return part;
}

void Overlay::add(const Overlay& other) {
    if (other.empty()) return;
    // Appended at the end, so the other overlay's parts are drawn on top.
    parts.insert(parts.end(), other.parts.begin(), other.parts.end());
    if (bounds.empty()) {
        bounds = other.bounds;
        return;
    }
    // The far edges are taken before x and y move. Joining 10 to 30 with 0 to 15 gives 0 to 30;
    // with x moved first, the right edge would come out as 20.
    const double right = std::max(bounds.x + bounds.width, other.bounds.x + other.bounds.width);
    const double bottom = std::max(bounds.y + bounds.height, other.bounds.y + other.bounds.height);
    bounds.x = std::min(bounds.x, other.bounds.x);
    bounds.y = std::min(bounds.y, other.bounds.y);
    bounds.width = right - bounds.x;
    bounds.height = bottom - bounds.y;
}

}  // namespace huruf
