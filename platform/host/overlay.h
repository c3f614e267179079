#pragma once
// What a host draws over the stage that is not the app's: the simulated advertising SDK's
// test cards and the grown-up check before an outside link. The host layer decides what is
// shown and where; each host only draws these parts, bottom first, in stage coordinates.

#include <string>
#include <vector>

namespace huruf {

struct StageBox {
    double x = 0, y = 0, width = 0, height = 0;
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const StageBox&) const = default;
};

struct OverlayColour {
    double red = 0, green = 0, blue = 0;  // 0..1
    bool operator==(const OverlayColour&) const = default;
};

struct OverlayPart {
    enum class Kind {
        Box,     // the box filled, with an outline when `lineWidth` > 0
        Disc,    // the circle inscribed in the box, filled
        Text,    // `text` centred in the box in `colour`, `textSize` pixels high
    };
    Kind kind = Kind::Box;
    StageBox box;
    OverlayColour colour;
    OverlayColour lineColour;
    double lineWidth = 0;
    std::string text;
    double textSize = 0;
    bool operator==(const OverlayPart&) const = default;

    static OverlayPart filled(Kind kind, StageBox box, OverlayColour colour);
    static OverlayPart label(StageBox box, std::string text, double size, OverlayColour colour);
};

struct Overlay {
    std::vector<OverlayPart> parts;
    StageBox bounds;  // what the parts cover together; empty when there are none
    bool empty() const { return parts.empty(); }
    bool operator==(const Overlay&) const = default;
    // Adds the parts of `other` on top of these.
    void add(const Overlay& other);
};

}  // namespace huruf
