/*
 * Paints frames of the stage into one 32-bit image surface, either its own or memory lent by the
 * caller. For each frame the planner says which pixels are damaged and how each item is to be
 * painted; the painting then follows that plan under a clip, from the letterbox bands and
 * background through the items to the overlay. Items are painted directly or through pictures kept
 * by id, which go when the plan drops them. Text layouts and image surfaces live in caches of
 * their own, swept after painting when the plan asks for it.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/render/overlay_painter.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/display_object.h"

namespace huruf {

namespace {

constexpr double kTau = 6.283185307179586;

void setColour(cairo_t* cr, const ColourTransform& t, const Colour& c) {
    cairo_set_source_rgba(cr, t.apply(0, c.r) / 255.0, t.apply(1, c.g) / 255.0, t.apply(2, c.b) / 255.0,
                          t.apply(3, c.a) / 255.0);
}

// A rectangle grown by `grow` on every side (shrunk when negative), its corners rounded
// by the shape's radius grown alike: the edges of a stroke centred on the outline.
void roundedRect(cairo_t* cr, const Shape& s, double grow = 0) {
    // Shapes may have a negative width or height: x 10 with width -4 covers 6 to 10.
    const double x = std::min(s.x, s.x + s.width) - grow, y = std::min(s.y, s.y + s.height) - grow;
    const double w = std::abs(s.width) + 2 * grow, h = std::abs(s.height) + 2 * grow;
    // A shape shrunk away adds nothing to the path, which the ring in `fillAndStroke` relies on.
    if (w <= 0 || h <= 0) return;
    // The radius is held to half the shorter side, so a 20 by 10 box with radius 8 gets 5. A
    // square corner stays square when grown.
    const double r = std::clamp(s.radius > 0 ? s.radius + grow : 0.0, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path the first arc would be joined by a line to the outline already in the
    // path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kTau / 4, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kTau / 4);
    cairo_arc(cr, x + r, y + h - r, r, kTau / 4, kTau / 2);
    cairo_arc(cr, x + r, y + r, r, kTau / 2, kTau * 3 / 4);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, const Shape& s, double grow = 0) {
    const double rx = std::abs(s.width) / 2 + grow, ry = std::abs(s.height) / 2 + grow;
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    // A unit circle is scaled to the two radii. Restoring the matrix before the fill keeps the
    // path, as Cairo stores its points already transformed.
    cairo_translate(cr, s.x + s.width / 2, s.y + s.height / 2);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void polygon(cairo_t* cr, const Shape& s) {
    if (s.points.size() < 3) return;
    cairo_move_to(cr, s.points.front().x, s.points.front().y);
    for (std::size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
    cairo_close_path(cr);
}

// `grow` has no effect on a polygon, which is why its stroke goes through Cairo's stroker.
void outline(cairo_t* cr, const Shape& s, double grow) {
    if (s.kind == ShapeKind::Rect) roundedRect(cr, s, grow);
    else if (s.kind == ShapeKind::Ellipse) ellipse(cr, s, grow);
    else polygon(cr, s);
}

void fillAndStroke(cairo_t* cr, const Shape& s, const ColourTransform& colour) {
    // Visibility is judged by the alpha after the transform, since that is what would be drawn.
    if (colour.apply(3, s.fill.a) > 0) {
        outline(cr, s, 0);
        setColour(cr, colour, s.fill);
        cairo_fill(cr);
    }
    if (!s.stroke || !(s.strokeWidth > 0) || colour.apply(3, s.stroke->a) <= 0) return;
    setColour(cr, colour, *s.stroke);
    if (s.kind == ShapeKind::Polygon) {
        outline(cr, s, 0);
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_stroke(cr);
        return;
    }
    // A stroke around a box or an ellipse is the ring between its outline grown and shrunk
    // by half the width: filling that ring costs a fraction of Cairo's stroker.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    outline(cr, s, s.strokeWidth / 2);
    // When the stroke is wider than the shape, no inner outline is added and the whole outer one
    // is filled: a box 10 wide with a stroke of 12 shrinks to -2.
    outline(cr, s, -s.strokeWidth / 2);
    cairo_fill(cr);
    // The other fills on this context expect the winding rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The styled runs of a text field's HTML text as byte ranges of its plain text, which is
// their texts joined. Links are underlined.
std::vector<TextRunStyle> runsOf(const TextField& field) {
    std::vector<TextRunStyle> out;
    std::size_t at = 0;
    for (const TextRun& run : field.htmlRuns()) {
        TextRunStyle style;
        style.start = at;
        // The end is exclusive and starts the next run: texts of 2 and 3 bytes give 0 to 2 and 2
        // to 5. A run without styling is not listed, but still moves `at` on.
        style.end = at += run.text.size();
        style.bold = run.style.bold;
        style.italic = run.style.italic;
        style.underline = run.style.underline || (run.style.link != nullptr);
        if (run.style.color) {
            // The colour is packed as red, green, blue from the high byte down, so 0xFF8000 gives
            // 255, 128, 0.
            const std::uint32_t c = *run.style.color;
            style.colour = Colour{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255};
        }
        if (run.style.size) style.size = double(*run.style.size);
        if (style.bold || style.italic || style.underline || style.colour || style.size) out.push_back(style);
    }
    return out;
}

}  // namespace

Renderer::Renderer(const ContentPack& pack) : m_pack(pack), m_planner(pack.stage.width, pack.stage.height) { setOutputSize(pack.stage.width, pack.stage.height); }

Renderer::~Renderer() = default;

void Renderer::setOutputSize(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    // An own surface of the same size is kept with its pixels; one over the caller's memory is
    // always replaced.
    if (m_surface && !m_external && width == this->width() && height == this->height()) return;
    adopt(SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), width, height);
    m_external = nullptr;
}

void Renderer::setOutputPixels(unsigned char* pixels, int width, int height, int stride) {
    if (m_surface && pixels == m_external && width == this->width() && height == this->height() &&
        stride == this->stride())
        return;
    // Cairo draws straight into `pixels` without copying, so the caller must keep that memory
    // alive until another surface is adopted or the renderer is gone.
    SurfacePtr surface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        // Memory Cairo won't take, for instance with an unsuitable stride, leaves the frame in an
        // own surface; the caller then finds it through `pixels()`, not in its buffer.
        setOutputSize(width, height);
        return;
    }
    adopt(std::move(surface), width, height);
    m_external = pixels;
}

// The planner's size and the surface change together, because `paint` takes its dimensions from
// the planner.
void Renderer::adopt(SurfacePtr surface, int width, int height) {
    m_planner.setOutputSize(width, height);
    m_surface = std::move(surface);
}

const unsigned char* Renderer::pixels() const { return cairo_image_surface_get_data(m_surface.get()); }
int Renderer::stride() const { return cairo_image_surface_get_stride(m_surface.get()); }

bool Renderer::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(m_surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

PixelRect Renderer::draw(const DisplayList& list, const ButtonStates& buttons, const Overlay& overlay) {
    FrameView frame;
    frame.list = &list;
    frame.buttons = buttons;
    frame.overlay = overlay;
    return draw(frame);
}

PixelRect Renderer::draw(const FrameView& frame) {
    const FramePlan& plan = m_planner.plan(frame);
    // Dropped pictures go before painting, so their memory is free before new ones are made.
    for (std::uint64_t id : plan.dropped) m_bitmaps.erase(id);
    m_painted = 0;
    if (!plan.damage.empty()) paint(plan, *frame.list, frame.overlay);
    // Sweeping comes after painting, so that what this frame drew is already marked as used.
    if (plan.sweep) {
        m_text.sweep();
        m_images.sweep();
    }
    return plan.changed();
}

void Renderer::paint(const FramePlan& plan, const DisplayList& list, const Overlay& overlay) {
    const StageFit& fit = m_planner.fit();
    const int width = m_planner.width(), height = m_planner.height();
    ContextPtr context(cairo_create(m_surface.get()));
    cairo_t* cr = context.get();
    // The damage is in output pixels, so it has to become the clip before the stage's offset and
    // scale are applied.
    for (const PixelRect& r : plan.damage) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    if (plan.whole) {
        // The letterbox bands, in the colour the stage's empty background shows: a
        // translucent one shows over black, which is left under the stage. The whole pixels
        // the stage covers are left out of the bands: its background is painted on them.
        const Colour& bg = m_pack.stage.background;
        if (bg.a != 255) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
        }
        // One division by 255 is for the alpha and one for Cairo's 0 to 1 range: red 200 at alpha
        // 128 gives about 0.39, the same as an opaque 100.
        const double shown = bg.a / 255.0 / 255.0;
        cairo_set_source_rgb(cr, bg.r * shown, bg.g * shown, bg.b * shown);
        cairo_rectangle(cr, 0, 0, width, height);
        // Rounding inwards leaves partly covered edge pixels to the bands. A stage 800 wide at
        // scale 1 and offset 10.5 ends at 810.5, so the hole runs from 11 to 810 and the stage's
        // edges blend over the band colour.
        const double left = std::ceil(fit.offsetX), top = std::ceil(fit.offsetY);
        const double right = std::floor(fit.offsetX + m_pack.stage.width * fit.scale);
        const double bottom = std::floor(fit.offsetY + m_pack.stage.height * fit.scale);
        if (right > left && bottom > top) cairo_rectangle(cr, left, top, right - left, bottom - top);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_translate(cr, fit.offsetX, fit.offsetY);
    cairo_scale(cr, fit.scale, fit.scale);
    // Keeps items and the overlay from spilling into the letterbox bands.
    cairo_rectangle(cr, 0, 0, m_pack.stage.width, m_pack.stage.height);
    cairo_clip(cr);
    setColour(cr, ColourTransform{}, m_pack.stage.background);
    // No background pieces means the background is painted over the whole clip, not that it is
    // left out.
    if (plan.background.empty()) {
        cairo_paint(cr);
    } else {
        cairo_save(cr);
        // The pieces are in output pixels, unlike the stage coordinates set up above; the clip
        // stays in force whatever the matrix.
        cairo_identity_matrix(cr);
        for (const PixelRect& r : plan.background) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each item starts again from this matrix, as painting one directly leaves its own placement
    // applied.
    cairo_matrix_t base;
    cairo_get_matrix(cr, &base);
    for (const PlannedItem& planned : plan.items) {
        const DisplayItem& item = list.items()[planned.index];
        // Hidden items are not counted in `m_painted`, while those with nothing to paint are.
        if (planned.paint == PlannedItem::Paint::Hidden) continue;
        cairo_set_matrix(cr, &base);
        switch (planned.paint) {
            case PlannedItem::Paint::Direct: paintItem(cr, item, planned.look); break;
            case PlannedItem::Paint::FromBitmap: paintBitmap(cr, planned.bitmap, item, planned.look); break;
            case PlannedItem::Paint::Hidden:
            case PlannedItem::Paint::Nothing: break;
        }
        // Painted whole, not in the plan's pieces: a clip of many rectangles makes Cairo
        // round a few antialiased pixels otherwise.
        ++m_painted;
    }
    cairo_set_matrix(cr, &base);
    paintOverlay(cr, m_text, overlay);
    // Finishes pending drawing, so that the memory behind `pixels()` can be read directly.
    cairo_surface_flush(m_surface.get());
}

void Renderer::paintItem(cairo_t* cr, const DisplayItem& item, ButtonLook look) {
    const StagePlacement& p = item.placement;
    if (!drawable(p)) return;
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.scaleX, p.scaleY);
    paintBody(cr, item, look);
}

void Renderer::paintBitmap(cairo_t* cr, const PlannedBitmap& bitmap, const DisplayItem& item, ButtonLook look) {
    // A picture already kept is used without looking at the item or its look again, so a change in
    // either shows only under another id or after the plan has dropped this one.
    SurfacePtr& kept = m_bitmaps[bitmap.id];
    if (!kept) {
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            // Takes out the empty entry just made, so a later frame tries again; `kept` refers to
            // nothing from here on.
            m_bitmaps.erase(bitmap.id);
            paintItem(cr, item, look);
            return;
        }
        {
            ContextPtr picture(cairo_create(surface.get()));
            cairo_t* pc = picture.get();
            // Puts the item's origin inside the picture, keeping its fraction of a pixel. With
            // left -3 and fraction 0.25 it lies at 3.25; drawn at originX 100 the picture starts
            // at 97, so the origin lands at 100.25.
            cairo_translate(pc, bitmap.fractionX - bitmap.left, bitmap.fractionY - bitmap.top);
            cairo_scale(pc, bitmap.scaleX, bitmap.scaleY);
            // A new context does not inherit the line settings of the frame's, and strokes would
            // differ from those painted directly.
            cairo_set_line_join(pc, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(pc, CAIRO_LINE_CAP_ROUND);
            paintBody(pc, item, look);
        }
        cairo_surface_flush(surface.get());
        kept = std::move(surface);
    }
    cairo_save(cr);
    // The picture is already at output scale, so it is copied pixel for pixel instead of being
    // scaled again.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, kept.get(), bitmap.originX + bitmap.left, bitmap.originY + bitmap.top);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Renderer::paintBody(cairo_t* cr, const DisplayItem& item, ButtonLook look) {
    const DisplayObject& object = *item.object;
    // An item that carries a shape is drawn as that shape, whatever kind its object is.
    if (item.shape) {
        paintShape(cr, *item.shape, item.colour);
        return;
    }
    switch (object.kind()) {
        case ObjectKind::Button:
            for (const Shape& s : buttonShapes(*object.symbol(), look)) paintShape(cr, s, item.colour);
            break;
        case ObjectKind::Text: {
            const auto& field = static_cast<const TextField&>(object);
            const Symbol& symbol = *object.symbol();
            const std::vector<TextRunStyle> runs = runsOf(field);
            // The block only points at the field's text and at `runs`, so both must live until the
            // drawing is done.
            const TextBlock block{&field.text(), symbol.width, symbol.height, symbol.size, symbol.align, &runs};
            PangoLayout* layout = m_text.layout(nullptr, object.serial(), block, item.colour);
            setColour(cr, item.colour, symbol.color);
            TextLayouts::draw(cr, layout, 0, 0, block);
            break;
        }
        case ObjectKind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(object);
            paintSurface(cr, m_images.bitmap(bitmap), 0, 0, bitmap.width(), bitmap.height(), item.colour);
            break;
        }
        case ObjectKind::Clip: break;
    }
}

void Renderer::paintShape(cairo_t* cr, const Shape& s, const ColourTransform& colour) {
    switch (s.kind) {
        case ShapeKind::Rect:
        case ShapeKind::Ellipse:
        case ShapeKind::Polygon: break;
        case ShapeKind::Text: {
            // Text that would not show returns before a layout is asked for.
            if (s.width <= 0 || s.height <= 0 || colour.apply(3, s.color.a) <= 0) return;
            const TextBlock block{&s.text, s.width, s.height, s.size, s.align, nullptr};
            PangoLayout* layout = m_text.layout(&s, 0, block, colour);
            setColour(cr, colour, s.color);
            TextLayouts::draw(cr, layout, s.x, s.y, block);
            return;
        }
        case ShapeKind::Image: {
            if (s.image) paintSurface(cr, m_images.image(*s.image), s.x, s.y, s.width, s.height, colour);
            return;
        }
    }
    // Only rectangles, ellipses and polygons get here; text and images have returned.
    fillAndStroke(cr, s, colour);
}

void Renderer::paintSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y, double w, double h,
                            const ColourTransform& colour) {
    // Written as a negated comparison so that a size that is not a number is refused too, before
    // it reaches the scale.
    if (!surface || !(w > 0) || !(h > 0)) return;
    cairo_surface_t* drawn = m_images.tinted(surface, colour);
    if (!drawn) return;
    const int sw = cairo_image_surface_get_width(drawn), sh = cairo_image_surface_get_height(drawn);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    // Stretches the picture to the box on each axis: 200 by 100 pixels in a box of 50 by 50 are
    // scaled by 0.25 and 0.5.
    cairo_scale(cr, w / sw, h / sh);
    cairo_set_source_surface(cr, drawn, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeating the edge pixels keeps the filter from blending the borders with transparency. The
    // padding has no end, so the clip to the box above is what bounds the paint.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace huruf
