/*
 * Reads single pixels out of a renderer's buffer, compares them within a tolerance, and uses both
 * to find which columns of a band hold ink.
 */
#include "render_harness.h"

#include <cstdlib>
#include <cstring>

namespace huruf::test {

Rgb pixelAt(const Renderer& renderer, int x, int y) {
    std::uint32_t word = 0;
    std::memcpy(&word, renderer.pixels() + std::size_t(y) * renderer.stride() + std::size_t(x) * 4, 4);
    return {int((word >> 16) & 0xFF), int((word >> 8) & 0xFF), int(word & 0xFF)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

InkSpan inkColumns(const Renderer& renderer, int top, int bottom, const Rgb& paper) {
    // Starts inside out, left at the full width and right at 0, so the first ink sets both ends;
    // if none is found, {0, 0} is returned.
    InkSpan span{renderer.width(), 0};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < renderer.width(); ++x)
            if (!near(pixelAt(renderer, x, y), paper, 8)) {
                span.left = std::min(span.left, x);
                span.right = std::max(span.right, x + 1);
            }
    if (span.right <= span.left) return {};
    return span;
}

}  // namespace huruf::test
