#pragma once
// From a glyph's ink to the lines a pen draws: its connected parts, each part thinned to a
// one-pixel centreline, short spurs of the thinning cut off, and the centreline walked as a
// pen goes, on through each crossing as straight as it can, back over drawn line only
// where a branch is left.

#include <optional>
#include <vector>

#include "tools/tracing/glyph_ink.h"

namespace huruf::tracing {

struct Pixel {
    int x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

// A set of pixels on the stage.
class PixelMask {
public:
    PixelMask() : m_bits(std::size_t(GlyphInk::kWidth) * GlyphInk::kHeight) {}
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < GlyphInk::kWidth && y < GlyphInk::kHeight &&
               m_bits[std::size_t(y) * GlyphInk::kWidth + x];
    }
    bool at(Pixel p) const { return at(p.x, p.y); }
    void set(Pixel p, bool on) { m_bits[std::size_t(p.y) * GlyphInk::kWidth + p.x] = on; }
    std::vector<Pixel> pixels() const;

private:
    std::vector<char> m_bits;
};

struct InkPart {
    std::vector<Pixel> pixels;
    double centreX = 0, centreY = 0;
    InkBounds bounds;
};

// The 8-connected parts of the ink, largest first.
std::vector<InkPart> inkParts(const GlyphInk& ink);

// The part thinned to its centreline, spurs shorter than `spur` pixels cut off.
PixelMask centreline(const InkPart& part, int spur);

// Which centreline pixel a walk starts from: the one nearest `target`.
Pixel nearestPixel(const PixelMask& line, TracePoint target);
// The centreline's ends (pixels with one neighbour).
std::vector<Pixel> lineEnds(const PixelMask& line);
// Where lines of the centreline meet.
std::vector<Pixel> lineForks(const PixelMask& line);

// How many steps along the centreline each pixel is from `from` (-1 where it cannot be
// reached), indexed y * width + x.
std::vector<int> stepsFrom(const PixelMask& line, Pixel from);

// The pen's way over the whole centreline from `start`, first heading along `heading` if
// given, to finish at `end`: at each fork the branches away from `end` are drawn first.
// Pieces of fewer than `leftOver` pixels not yet drawn when the pen is stuck are left.
std::vector<Pixel> walkLine(const PixelMask& line, Pixel start, Pixel end, std::optional<TracePoint> heading,
                            int leftOver);

// The way without its short returns: where it goes out and comes back to a pixel it has
// drawn, never farther than `reach` from it, it stays there. A finger is not asked to go up
// a stub of the centreline and back that the tolerance covers anyway.
std::vector<Pixel> withoutShortReturns(const std::vector<Pixel>& way, float reach);

// The way as a polyline through pixel centres, within `tolerance` pixels of it.
std::vector<TracePoint> simplify(const std::vector<Pixel>& way, float tolerance);

}  // namespace huruf::tracing
