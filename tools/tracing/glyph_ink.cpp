#include "tools/tracing/glyph_ink.h"

#include <algorithm>
#include <cmath>

#include "platform/render/cairo_handles.h"
#include "platform/render/text_layout.h"

namespace huruf::tracing {

InkBounds GlyphInk::bounds() const {
    InkBounds b{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (ink(x, y)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

GlyphInk GlyphInk::draw(const TraceShape& shape) {
    GlyphInk ink;
    static TextLayouts layouts;
    const TextBlock block{&shape.text, shape.boxW, shape.boxH, shape.fontSize, Align::Center, nullptr};
    PangoLayout* layout = layouts.layout(&shape, 0, block, ColourTransform::identity());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    TextLayouts::draw(cr, layout, shape.boxX, shape.boxY, block);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(data + std::size_t(y) * stride, kWidth, ink.m_coverage.begin() + std::ptrdiff_t(y) * kWidth);
    cairo_surface_destroy(surface);
    layouts.sweep();
    return ink;
}

void placeShape(TraceShape& shape, int inkWidth, int inkHeight, double largestSize) {
    // A line of Naskh at these sizes is taller than the stage (its ascent and descent make
    // room for every mark) and its tatweels may run wide: the box is twice the stage's width
    // and three times its height about the stage's middle, so nothing of the letter is
    // clipped and the line never wraps. The ink is measured in it, the size scaled (Pango's
    // unhinted layout grows in proportion to its size), and the box moved to centre the ink.
    shape.boxX = -kStageWidth / 2;
    shape.boxY = -kStageHeight;
    shape.boxW = 2 * kStageWidth;
    shape.boxH = 3 * kStageHeight;
    shape.fontSize = 200;
    InkBounds b = GlyphInk::draw(shape).bounds();
    const double scale = std::min(double(inkWidth) / b.width(), double(inkHeight) / b.height());
    shape.fontSize = std::min(largestSize, std::round(shape.fontSize * scale));
    b = GlyphInk::draw(shape).bounds();
    const double dx = kStageWidth / 2 - (b.left + b.right + 1) / 2.0;
    const double dy = kStageHeight / 2 - (b.top + b.bottom + 1) / 2.0;
    shape.boxX += float(std::round(dx));
    shape.boxY += float(std::round(dy));
}

const char* arabicFontName() { return "Noto Naskh Arabic"; }

}  // namespace huruf::tracing
