/*
 * Paints an overlay's parts in order, each over the ones before it, through whatever transform the
 * caller left on the context. Boxes and discs are plain paths, while texts are laid out by the
 * TextLayouts passed in and then drawn in their box.
 */
#include "platform/render/overlay_painter.h"

#include "platform/render/text_layout.h"

namespace huruf {

namespace {

constexpr double kTau = 6.283185307179586;

void setColour(cairo_t* cr, const OverlayColour& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

}  // namespace

void paintOverlay(cairo_t* cr, TextLayouts& text, const Overlay& overlay) {
    // Overlay texts keep their layouts under this owner, one per part.
    static const char kOwner = 0;
    for (std::size_t i = 0; i < overlay.parts.size(); ++i) {
        const OverlayPart& part = overlay.parts[i];
        const StageBox& box = part.box;
        switch (part.kind) {
            case OverlayPart::Kind::Box:
                cairo_rectangle(cr, box.x, box.y, box.width, box.height);
                setColour(cr, part.colour);
                if (part.lineWidth <= 0) {
                    cairo_fill(cr);
                    break;
                }
                // The kept path is stroked next, so the line is centred on the box's edge: a width
                // of 4 reaches 2 units outside and hides 2 units of the fill.
                cairo_fill_preserve(cr);
                setColour(cr, part.lineColour);
                cairo_set_line_width(cr, part.lineWidth);
                cairo_stroke(cr);
                break;
            case OverlayPart::Kind::Disc:
                setColour(cr, part.colour);
                // The shorter side is the diameter, so a 100 by 60 box gets a centred disc of
                // radius 30.
                cairo_arc(cr, box.x + box.width / 2, box.y + box.height / 2, std::min(box.width, box.height) / 2, 0,
                          kTau);
                cairo_fill(cr);
                break;
            case OverlayPart::Kind::Text: {
                setColour(cr, part.colour);
                const TextBlock block{&part.text, box.width, box.height, part.textSize, Align::Center, nullptr};
                TextLayouts::draw(cr, text.layout(&kOwner, i, block, {}), box.x, box.y, block);
                break;
            }
        }
    }
}

}  // namespace huruf
