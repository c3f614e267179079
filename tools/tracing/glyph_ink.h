#pragma once
// A shape's text drawn as the renderer draws a text shape (the same Pango layout and box),
// as coverage on the 1500x800 stage, and the placement that puts a letter's ink in the
// middle of the stage at the size that fills it.

#include <cstdint>
#include <string>
#include <vector>

#include "tracing/stroke_shape.h"

namespace huruf::tracing {

struct InkBounds {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class GlyphInk {
public:
    static constexpr int kWidth = int(kStageWidth), kHeight = int(kStageHeight);
    // Coverage at or above this is the glyph's ink.
    static constexpr std::uint8_t kInk = 128;

    std::uint8_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= kWidth || y >= kHeight ? 0 : m_coverage[std::size_t(y) * kWidth + x];
    }
    bool ink(int x, int y) const { return at(x, y) >= kInk; }
    bool ink(TracePoint p) const { return ink(int(p.x), int(p.y)); }
    const std::vector<std::uint8_t>& coverage() const { return m_coverage; }
    InkBounds bounds() const;

    // The shape's text at its size in its box.
    static GlyphInk draw(const TraceShape& shape);

private:
    std::vector<std::uint8_t> m_coverage = std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight);
};

// Sets the shape's font size and box so its ink is as large as fits inside
// (inkWidth x inkHeight), up to `largestSize`, and centred on the stage.
void placeShape(TraceShape& shape, int inkWidth, int inkHeight, double largestSize);

// The family the pack draws Arabic text in.
const char* arabicFontName();

}  // namespace huruf::tracing
