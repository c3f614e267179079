/*
 * Flattens a frame plan into one array of doubles that the page reads from front to back. write()
 * puts down the frame header, then the layers and items with their bodies, then the overlay; the
 * helpers append to the same m_commands, so the order of calls is the format. Lengths known only
 * later are written as 0 and filled in by index, because the vector may move as it grows. Commands
 * and the bitmap map are rebuilt at each write, while the text and image tables last across frames
 * so that their indices stay valid.
 */
#include "platform/web/command_buffer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/clip.h"
#include "platform/runtime/display_object.h"

namespace huruf {

namespace {

// Transforms each channel, rounds it and packs red highest. Opaque red left unchanged gives
// 0xFF0000FF, which is 4278190335; a double holds any 32-bit value exactly.
double packed(const ColourTransform& t, const Colour& c) {
    auto ch = [&](int i, std::uint8_t v) { return std::uint32_t(std::lround(t.apply(i, v))); };
    return double(ch(0, c.r) << 24 | ch(1, c.g) << 16 | ch(2, c.b) << 8 | ch(3, c.a));
}

double align(Align a) { return a == Align::Left ? 0 : a == Align::Center ? 1 : 2; }

}  // namespace

// The operand order here must match what DrawOp documents and the page's painter reads: one number
// more or less shifts everything after it.
bool CommandBuffer::write(const FramePlan& plan, const FrameView& frame) {
    const DisplayList& list = *frame.list;
    m_commands.clear();
    m_bitmaps.clear();
    // Gathered from the whole display list, not from the items painted, so bitmap() also finds
    // those that this plan leaves alone. The pointers are not owned and are good only while those
    // objects live.
    for (const DisplayItem& item : list.items())
        if (!item.shape && item.object->kind() == ObjectKind::Bitmap)
            m_bitmaps[item.object->serial()] = static_cast<const Bitmap*>(item.object);
    auto& out = m_commands;
    out.insert(out.end(), {double(DrawOp::Frame), plan.whole ? 1.0 : 0.0, double(plan.damage.size())});
    for (const PixelRect& r : plan.damage) out.insert(out.end(), {double(r.x), double(r.y), double(r.width), double(r.height)});
    out.push_back(double(plan.dropped.size()));
    for (std::uint64_t id : plan.dropped) out.push_back(double(id));
    // The header is already written, so the page still learns which bitmaps were dropped. The
    // background count is left out too, as the format has it only when there is damage.
    if (plan.damage.empty()) return false;
    rects(plan.background);
    std::size_t layerAt = 0;  // where the open layer's command is
    for (std::size_t n = 0; n < plan.items.size(); ++n) {
        const PlannedItem& planned = plan.items[n];
        // A negative layer means the item is painted straight to the output. The Layer command is
        // opened at the layer's first item, ahead of that item's own command.
        if (planned.layer >= 0 && plan.layers[std::size_t(planned.layer)].first == n) {
            const PlannedLayer& layer = plan.layers[std::size_t(planned.layer)];
            const PixelRect& r = layer.rect;
            layerAt = out.size();
            out.insert(out.end(), {double(DrawOp::Layer), layer.use == PlannedLayer::Use::Reuse ? 1.0 : 0.0,
                                   double(layer.id), double(r.x), double(r.y), double(r.width), double(r.height), 0});
            rects(layer.pieces);
        }
        // Such items write no command at all, so the page never sees an empty Item.
        if (planned.paint == PlannedItem::Paint::Hidden || planned.paint == PlannedItem::Paint::Nothing) continue;
        const DisplayItem& item = list.items()[planned.index];
        const StagePlacement& p = item.placement;
        if (!drawable(p)) continue;
        const std::size_t at = out.size();
        const PlannedBitmap& b = planned.bitmap;
        out.insert(out.end(), {double(DrawOp::Item), p.x, p.y, p.scaleX, p.scaleY, 0});
        rects(planned.pieces);
        // The leading 1 or 0 tells the page whether twelve bitmap numbers come before the body.
        if (planned.paint == PlannedItem::Paint::FromBitmap)
            out.insert(out.end(), {1, b.use == PlannedBitmap::Use::Reuse ? 1.0 : 0.0, double(b.id), double(b.originX),
                                   double(b.originY), double(b.left), double(b.top), double(b.width), double(b.height),
                                   b.fractionX, b.fractionY, b.scaleX, b.scaleY});
        else
            out.push_back(0);
        body(item, planned.look);  // for a bitmap reused too: the page makes it again if it has lost it
        // Slot 5 after the opcode's index is the Item's `end`. An Item opcode at index 40 whose
        // commands fill up to index 69 gets 70 in slot 45, the index just past its last number.
        out[at + 5] = double(out.size());
        if (planned.layer >= 0 && plan.layers[std::size_t(planned.layer)].last == n) out[layerAt + 7] = double(out.size());
    }
    overlay(frame.overlay);
    return true;
}

void CommandBuffer::rects(const std::vector<PixelRect>& rects) {
    m_commands.push_back(double(rects.size()));
    for (const PixelRect& r : rects)
        m_commands.insert(m_commands.end(), {double(r.x), double(r.y), double(r.width), double(r.height)});
}

// Writes what the item looks like in its own coordinates; the placement went out with the Item
// command. A bare shape is handled first, since its object is not consulted.
void CommandBuffer::body(const DisplayItem& item, ButtonLook look) {
    if (item.shape) {
        shape(*item.shape, item.colour);
        return;
    }
    const DisplayObject& object = *item.object;
    switch (object.kind()) {
        case ObjectKind::Button:
            for (const Shape& s : buttonShapes(*object.symbol(), look)) shape(s, item.colour);
            break;
        case ObjectKind::Text: textField(static_cast<const TextField&>(object), item.colour); break;
        case ObjectKind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(object);
            // The serial is the key that write() used in m_bitmaps, so the page can pass it back
            // to bitmap(). As a double it is exact up to 2^53.
            m_commands.insert(m_commands.end(), {double(DrawOp::Bitmap), double(object.serial()), 0, 0, bitmap.width(),
                                                 bitmap.height()});
            colourTransform(item.colour);
            break;
        }
        case ObjectKind::Clip: break;
    }
}

namespace {

// Overlay channels are fractions, clamped to 0..1 before scaling so that none spills into its
// neighbour: 0.5 gives 127.5, rounded to 128. Alpha is always 255, so overlay colours are opaque.
double packed(const OverlayColour& c) {
    auto ch = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return double(ch(c.red) << 24 | ch(c.green) << 16 | ch(c.blue) << 8 | 255u);
}

}  // namespace

void CommandBuffer::overlay(const Overlay& overlay) {
    auto& out = m_commands;
    for (const OverlayPart& part : overlay.parts) {
        const StageBox& b = part.box;
        switch (part.kind) {
            case OverlayPart::Kind::Box:
                out.insert(out.end(), {double(DrawOp::OverlayBox), b.x, b.y, b.width, b.height, packed(part.colour),
                                       packed(part.lineColour), part.lineWidth});
                break;
            case OverlayPart::Kind::Disc:
                out.insert(out.end(), {double(DrawOp::OverlayDisc), b.x, b.y, b.width, b.height, packed(part.colour)});
                break;
            case OverlayPart::Kind::Text:
                out.insert(out.end(), {double(DrawOp::OverlayText), b.x, b.y, b.width, b.height, part.textSize,
                                       packed(part.colour), textIndex(part.text)});
                break;
        }
    }
}

const Bitmap* CommandBuffer::bitmap(std::uint64_t id) const {
    auto it = m_bitmaps.find(id);
    return it == m_bitmaps.end() ? nullptr : it->second;
}

void CommandBuffer::shape(const Shape& s, const ColourTransform& colour) {
    auto& out = m_commands;
    // A missing outline and one of no width both become 0, which the page reads as no stroke.
    const double stroke = s.stroke && s.strokeWidth > 0 ? packed(colour, *s.stroke) : 0;
    switch (s.kind) {
        case ShapeKind::Rect:
            out.insert(out.end(), {double(DrawOp::Rect), s.x, s.y, s.width, s.height, s.radius,
                                   packed(colour, s.fill), stroke, s.strokeWidth});
            break;
        case ShapeKind::Ellipse:
            out.insert(out.end(), {double(DrawOp::Ellipse), s.x, s.y, s.width, s.height, packed(colour, s.fill),
                                   stroke, s.strokeWidth});
            break;
        case ShapeKind::Polygon:
            // Fewer than three points enclose no area. Leaving before the opcode is written keeps
            // the array readable.
            if (s.points.size() < 3) break;
            out.insert(out.end(), {double(DrawOp::Polygon), double(s.points.size()), packed(colour, s.fill), stroke,
                                   s.strokeWidth});
            for (const Point& p : s.points) out.insert(out.end(), {p.x, p.y});
            break;
        case ShapeKind::Text:
            // The final 0 is the run count: a shape's text has no styled runs, but the page
            // expects the count after every Text command.
            out.insert(out.end(), {double(DrawOp::Text), s.x, s.y, s.width, s.height, s.size, align(s.align),
                                   packed(colour, s.color), textIndex(s.text), 0});
            break;
        case ShapeKind::Image:
            // Checked before imageIndex() reads the id through the pointer.
            if (!s.image) break;
            out.insert(out.end(), {double(DrawOp::Image), imageIndex(s.image->id), s.x, s.y, s.width, s.height});
            colourTransform(colour);
            break;
    }
}

void CommandBuffer::textField(const TextField& field, const ColourTransform& colour) {
    const Symbol& symbol = *field.symbol();
    auto& out = m_commands;
    out.insert(out.end(), {double(DrawOp::Text), 0, 0, symbol.width, symbol.height, symbol.size,
                           align(symbol.align), packed(colour, symbol.color), textIndex(field.text())});
    // The styled runs of HTML text, as byte ranges of the plain text (their texts joined).
    const std::size_t countAt = out.size();
    // Holds the place of the run count, which is known only once the unstyled runs have been
    // passed over.
    out.push_back(0);
    std::size_t at = 0, count = 0;
    for (const TextRun& run : field.htmlRuns()) {
        const std::size_t start = at;
        // Moves on before the skip below, so unstyled text still counts. With a plain "Hello " and
        // then a bold "you", only the second is written, as 6 to 9 with flags 1.
        at += run.text.size();
        const TextStyle& st = run.style;
        // A link counts as underlined, so a bold link gives 1 + 4 = 5.
        const int flags = (st.bold ? 1 : 0) | (st.italic ? 2 : 0) | (st.underline || st.link ? 4 : 0);
        if (!flags && !st.color && !st.size) continue;
        // -1 means that the run has no colour of its own; a packed colour is never negative, so
        // the two cannot be confused. In the same way a size of 0 stands for none.
        const double runColour =
            st.color ? packed(colour, Colour{std::uint8_t(*st.color >> 16), std::uint8_t(*st.color >> 8),
                                             std::uint8_t(*st.color), 255})
                     : -1;
        out.insert(out.end(), {double(start), double(at), double(flags), runColour, st.size ? double(*st.size) : 0});
        ++count;
    }
    out[countAt] = double(count);
}

// A new text takes the next position in m_texts; a known one keeps the index it has. Two different
// texts get 0 and 1, and the first asked for again gives 0. The map and the vector must grow
// together, and nothing may be removed from either.
double CommandBuffer::textIndex(std::string_view text) {
    auto [it, added] = m_textIndex.try_emplace(std::string(text), m_texts.size());
    if (added) m_texts.emplace_back(text);
    return double(it->second);
}

double CommandBuffer::imageIndex(const std::string& id) {
    auto [it, added] = m_imageIndex.try_emplace(id, m_images.size());
    if (added) m_images.push_back(id);
    return double(it->second);
}

// Multipliers go first, then offsets, with no opcode or count: they are the tail of an Image or
// Bitmap command. Pictures need them because their pixels, unlike packed colours, are not
// transformed here.
void CommandBuffer::colourTransform(const ColourTransform& colour) {
    m_commands.insert(m_commands.end(), colour.multiplier.begin(), colour.multiplier.end());
    m_commands.insert(m_commands.end(), colour.offset.begin(), colour.offset.end());
}

}  // namespace huruf
