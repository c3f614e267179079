/*
 * Integer rectangle arithmetic on half-open spans: right() and bottom() are one past the last
 * pixel. A rectangle without positive width and height counts as empty, and the operations treat
 * it as covering nothing wherever its corner lies.
 */
#pragma once
// Whole-pixel rectangles of the output: what a frame redrew, what an item covers.

#include <algorithm>
#include <cmath>

namespace huruf {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    // Widened before multiplying, so a large product does not overflow int.
    long long area() const { return empty() ? 0 : (long long)width * height; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    PixelRect united(const PixelRect& o) const {
        // Without this an empty rectangle at 0,0 would stretch the union to the origin.
        if (empty()) return o;
        if (o.empty()) return *this;
        const int l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    PixelRect intersected(const PixelRect& o) const {
        const int l = std::max(x, o.x), t = std::max(y, o.y);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give the default empty one, not a sliver of zero width.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // The smallest whole-pixel rectangle around a box in output coordinates, grown by
    // `margin` pixels for anti-aliasing.
    static PixelRect around(double left, double top, double right, double bottom, int margin = 1) {
        // Written as negations so that NaN, which fails every comparison, also gives an empty
        // rectangle.
        if (!(left <= right) || !(top <= bottom)) return {};
        const double l = std::floor(left) - margin, t = std::floor(top) - margin;
        const double r = std::ceil(right) + margin, b = std::ceil(bottom) + margin;
        static constexpr double kLimit = 1 << 24;
        const auto c = [](double v) { return std::clamp(v, -kLimit, kLimit); };
        // Clamped while still double, since converting an out-of-range value to int is undefined.
        // Example: around(1.2, 2, 3.5, 4) gives {0, 1, 5, 4}.
        return {int(c(l)), int(c(t)), int(c(r) - c(l)), int(c(b) - c(t))};
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace huruf
