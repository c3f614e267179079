#pragma once
// Per-channel multiplier and offset, channels in the order red, green, blue, alpha.

#include <algorithm>
#include <array>
#include <cstdint>

namespace huruf {

struct ColourTransform {
    std::array<double, 4> multiplier{1, 1, 1, 1};
    std::array<double, 4> offset{0, 0, 0, 0};

    static ColourTransform identity() { return {}; }

    // Full-strength tint: colour channels replaced by (r, g, b), alpha left alone.
    static ColourTransform tint(int r, int g, int b) {
        ColourTransform t;
        t.multiplier = {0, 0, 0, 1};
        t.offset = {double(r), double(g), double(b), 0};
        return t;
    }
    // The same from a colour written 0xRRGGBB.
    static ColourTransform tint(std::uint32_t rgb) {
        return tint(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    }

    double apply(int channel, double value) const {
        return std::clamp(value * multiplier[channel] + offset[channel], 0.0, 255.0);
    }

    // The transform that applies `child` first, then `parent`.
    static ColourTransform compose(const ColourTransform& parent, const ColourTransform& child) {
        ColourTransform out;
        for (int c = 0; c < 4; ++c) {
            out.multiplier[c] = parent.multiplier[c] * child.multiplier[c];
            out.offset[c] = child.offset[c] * parent.multiplier[c] + parent.offset[c];
        }
        return out;
    }

    bool operator==(const ColourTransform&) const = default;
};

}  // namespace huruf
