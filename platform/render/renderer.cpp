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

constexpr int kUp = 0, kOver = 1, kDown = 2;
// Caches are swept of what a full redraw did not draw, at most once in this many draws
// (a new screen is a full redraw: what the last one needed goes).
constexpr std::uint64_t kSweepEveryDraws = 24;
// Past this share of the output a partial redraw costs about as much as a full one.
constexpr double kFullRedrawShare = 0.5;
constexpr double kTau = 6.283185307179586;
// Items are kept as pictures at the output's scale when they cover at most this share of
// the output, within this many bytes in all.
constexpr double kRasterShare = 0.6;
constexpr std::size_t kRasterBudgetBytes = 4u << 20;
// Past this many bytes of kept pictures, any full redraw sweeps them, however soon after
// the last sweep: a screen's pictures then stay, and the last screen's go.
constexpr std::size_t kRasterSweepBytes = 2u << 20;
// A look is kept as a picture when it is drawn this many times.
constexpr int kRasterSights = 3;

void setColour(cairo_t* cr, const ColourTransform& t, const Colour& c) {
    cairo_set_source_rgba(cr, t.apply(0, c.r) / 255.0, t.apply(1, c.g) / 255.0, t.apply(2, c.b) / 255.0,
                          t.apply(3, c.a) / 255.0);
}

bool drawable(const StagePlacement& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.scaleX) && std::isfinite(p.scaleY) &&
           p.scaleX != 0 && p.scaleY != 0;
}

const std::vector<Shape>& buttonShapes(const Symbol& symbol, int state) {
    if (state == kDown && !symbol.down.empty()) return symbol.down;
    if (state == kOver && !symbol.over.empty()) return symbol.over;
    return symbol.up;
}

// A shape's extent in its owner's pixels, strokes included.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void add(double l, double t, double r, double b) {
        if (empty) *this = {l, t, r, b, false};
        else *this = {std::min(left, l), std::min(top, t), std::max(right, r), std::max(bottom, b), false};
    }
};

void addShape(Box& box, const Shape& s) {
    double l = std::min(s.x, s.x + s.width), t = std::min(s.y, s.y + s.height);
    double r = std::max(s.x, s.x + s.width), b = std::max(s.y, s.y + s.height);
    if (s.kind == ShapeKind::Polygon) {
        if (s.points.empty()) return;
        l = r = s.points.front().x;
        t = b = s.points.front().y;
        for (const Point& p : s.points) {
            l = std::min(l, p.x), r = std::max(r, p.x);
            t = std::min(t, p.y), b = std::max(b, p.y);
        }
    }
    const bool stroked = s.stroke && s.kind != ShapeKind::Text && s.kind != ShapeKind::Image;
    const double grow = stroked ? s.strokeWidth / 2 : 0;
    box.add(l - grow, t - grow, r + grow, b + grow);
}

// A rectangle grown by `grow` on every side (shrunk when negative), its corners rounded
// by the shape's radius grown alike: the edges of a stroke centred on the outline.
void roundedRect(cairo_t* cr, const Shape& s, double grow = 0) {
    const double x = std::min(s.x, s.x + s.width) - grow, y = std::min(s.y, s.y + s.height) - grow;
    const double w = std::abs(s.width) + 2 * grow, h = std::abs(s.height) + 2 * grow;
    if (w <= 0 || h <= 0) return;
    const double r = std::clamp(s.radius > 0 ? s.radius + grow : 0.0, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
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

void outline(cairo_t* cr, const Shape& s, double grow) {
    if (s.kind == ShapeKind::Rect) roundedRect(cr, s, grow);
    else if (s.kind == ShapeKind::Ellipse) ellipse(cr, s, grow);
    else polygon(cr, s);
}

void fillAndStroke(cairo_t* cr, const Shape& s, const ColourTransform& colour) {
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
    outline(cr, s, -s.strokeWidth / 2);
    cairo_fill(cr);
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
        style.end = at += run.text.size();
        style.bold = run.style.bold;
        style.italic = run.style.italic;
        style.underline = run.style.underline || (run.style.link != nullptr);
        if (run.style.color) {
            const std::uint32_t c = *run.style.color;
            style.colour = Colour{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255};
        }
        if (run.style.size) style.size = double(*run.style.size);
        if (style.bold || style.italic || style.underline || style.colour || style.size) out.push_back(style);
    }
    return out;
}

std::size_t contentOf(const DisplayObject& object) {
    if (object.kind() == ObjectKind::Text) {
        const auto& field = static_cast<const TextField&>(object);
        const std::size_t h = std::hash<std::string>()(field.text());
        return field.htmlText() ? h ^ (std::hash<std::string>()(*field.htmlText()) * 3 + 1) : h;
    }
    if (object.kind() == ObjectKind::Bitmap) {
        const auto& bitmap = static_cast<const Bitmap&>(object);
        return std::hash<const void*>()(bitmap.rgba().data()) ^ std::size_t(bitmap.pixelWidth()) * 131;
    }
    return 0;
}

bool samePlacement(const StagePlacement& a, const StagePlacement& b) {
    return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY;
}

}  // namespace

bool Renderer::Record::sameLook(const Record& o) const {
    return state == o.state && content == o.content && samePlacement(placement, o.placement) && colour == o.colour &&
           bounds == o.bounds;
}

Renderer::Renderer(const ContentPack& pack) : m_pack(pack) { setOutputSize(pack.stage.width, pack.stage.height); }

Renderer::~Renderer() = default;

void Renderer::setOutputSize(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    if (m_surface && !m_external && width == m_width && height == m_height) return;
    adopt(SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), width, height);
    m_external = nullptr;
}

void Renderer::setOutputPixels(unsigned char* pixels, int width, int height, int stride) {
    if (m_surface && pixels == m_external && width == m_width && height == m_height && stride == this->stride()) return;
    SurfacePtr surface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        setOutputSize(width, height);
        return;
    }
    adopt(std::move(surface), width, height);
    m_external = pixels;
}

void Renderer::adopt(SurfacePtr surface, int width, int height) {
    if (width != m_width || height != m_height) {
        m_width = width;
        m_height = height;
        m_fit = StageFit::of(m_pack.stage.width, m_pack.stage.height, width, height);
        m_stageRect = PixelRect::around(m_fit.offsetX, m_fit.offsetY, m_fit.offsetX + m_pack.stage.width * m_fit.scale,
                                        m_fit.offsetY + m_pack.stage.height * m_fit.scale, 0)
                          .intersected({0, 0, width, height});
        m_rasters.clear();  // made at the old scale
        m_rasterCandidates.clear();
        m_rasterBytes = 0;
    }
    m_surface = std::move(surface);
    m_full = true;
}

const unsigned char* Renderer::pixels() const { return cairo_image_surface_get_data(m_surface.get()); }
int Renderer::stride() const { return cairo_image_surface_get_stride(m_surface.get()); }

bool Renderer::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(m_surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

PixelRect Renderer::boundsOf(const DisplayItem& item, int state) const {
    return extentOf(item, state).intersected(m_stageRect);
}

PixelRect Renderer::extentOf(const DisplayItem& item, int state) const {
    Box box;
    const DisplayObject& object = *item.object;
    if (item.shape)
        addShape(box, *item.shape);
    else if (object.kind() == ObjectKind::Button)
        for (const Shape& s : buttonShapes(*object.symbol(), state)) addShape(box, s);
    else if (object.kind() == ObjectKind::Text)
        box.add(0, 0, object.symbol()->width, object.symbol()->height);
    else if (object.kind() == ObjectKind::Bitmap) {
        const auto& bitmap = static_cast<const Bitmap&>(object);
        box.add(0, 0, bitmap.width(), bitmap.height());
    }
    const StagePlacement& p = item.placement;
    if (box.empty || !drawable(p)) return {};
    const double x0 = m_fit.offsetX + m_fit.scale * (p.x + p.scaleX * box.left);
    const double x1 = m_fit.offsetX + m_fit.scale * (p.x + p.scaleX * box.right);
    const double y0 = m_fit.offsetY + m_fit.scale * (p.y + p.scaleY * box.top);
    const double y1 = m_fit.offsetY + m_fit.scale * (p.y + p.scaleY * box.bottom);
    return PixelRect::around(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), 2);
}

Renderer::Record Renderer::record(const DisplayItem& item, std::size_t index, const ButtonStates& buttons) const {
    const DisplayObject& object = *item.object;
    int state = kUp;
    if (!item.shape && object.kind() == ObjectKind::Button)
        state = &object == buttons.down ? kDown : &object == buttons.over ? kOver : kUp;
    return {object.serial(), item.shape, state, item.shape ? 0 : contentOf(object), item.placement, item.colour,
            boundsOf(item, state), index};
}

PixelRect Renderer::overlayBounds(const Overlay& overlay) const {
    const StageBox& box = overlay.bounds;
    if (overlay.empty() || box.empty()) return {};
    return PixelRect::around(m_fit.offsetX + m_fit.scale * box.x, m_fit.offsetY + m_fit.scale * box.y,
                             m_fit.offsetX + m_fit.scale * (box.x + box.width),
                             m_fit.offsetY + m_fit.scale * (box.y + box.height), 2)
        .intersected(m_stageRect);
}

// The parts of the output that differ from the last draw: where an item appeared, went or
// changed its look, before and after. The whole output when the stacking order changed.
std::vector<PixelRect> Renderer::damage(const Overlay& overlay) const {
    const PixelRect whole{0, 0, m_width, m_height};
    if (m_full) return {whole};
    std::vector<PixelRect> rects;
    auto add = [&](PixelRect r) {
        if (r.empty()) return;
        // Merge with every rectangle it touches, until it touches none.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < rects.size(); ++i)
                if (PixelRect{r.x - 1, r.y - 1, r.width + 2, r.height + 2}.intersects(rects[i])) {
                    r = r.united(rects[i]);
                    rects.erase(rects.begin() + std::ptrdiff_t(i));
                    merged = true;
                    break;
                }
        }
        rects.push_back(r);
    };
    struct KeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, const void*>& k) const {
            return std::hash<std::uint64_t>()(k.first) * 31 ^ std::hash<const void*>()(k.second);
        }
    };
    std::unordered_map<std::pair<std::uint64_t, const void*>, std::size_t, KeyHash> before;
    before.reserve(m_last.size());
    for (std::size_t i = 0; i < m_last.size(); ++i) before.emplace(std::pair{m_last[i].serial, m_last[i].what}, i);
    std::vector<bool> matched(m_last.size(), false);
    std::size_t lastMatched = 0;
    bool anyMatched = false;
    for (const Record& now : m_next) {
        auto it = before.find({now.serial, now.what});
        if (it == before.end()) {
            add(now.bounds);
            continue;
        }
        const Record& then = m_last[it->second];
        if (anyMatched && it->second < lastMatched) return {whole};
        anyMatched = true;
        lastMatched = it->second;
        matched[it->second] = true;
        if (!now.sameLook(then)) {
            add(now.bounds);
            add(then.bounds);
        }
    }
    for (std::size_t i = 0; i < m_last.size(); ++i)
        if (!matched[i]) add(m_last[i].bounds);
    if (!(overlay == m_lastOverlay)) {
        add(overlayBounds(overlay));
        add(overlayBounds(m_lastOverlay));
    }
    long long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    if (area > kFullRedrawShare * whole.area()) return {whole};
    return rects;
}

PixelRect Renderer::draw(const DisplayList& list, const ButtonStates& buttons, const Overlay& overlay) {
    ++m_draws;
    m_next.clear();
    m_next.reserve(list.items().size());
    for (std::size_t i = 0; i < list.items().size(); ++i) m_next.push_back(record(list.items()[i], i, buttons));
    const bool full = m_full;
    const std::vector<PixelRect> rects = damage(overlay);
    // Everything on show is drawn now, so the kept pictures it does not use are not needed.
    const bool sweep = rects.size() == 1 && rects[0] == PixelRect{0, 0, m_width, m_height} &&
                       (m_draws >= kSweepEveryDraws || m_rasterBytes > kRasterSweepBytes);
    if (sweep)
        for (auto& [key, raster] : m_rasters) raster.used = false;
    m_painted = 0;
    PixelRect changed;
    if (!rects.empty()) {
        ContextPtr context(cairo_create(m_surface.get()));
        cairo_t* cr = context.get();
        for (const PixelRect& r : rects) {
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            changed = changed.united(r);
        }
        cairo_clip(cr);
        if (full) {
            // The letterbox bands, in the colour the stage's empty background shows: a
            // translucent one shows over black, which is left under the stage. The whole pixels
            // the stage covers are left out of the bands: its background is painted on them.
            const Colour& bg = m_pack.stage.background;
            if (bg.a != 255) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_paint(cr);
            }
            const double shown = bg.a / 255.0 / 255.0;
            cairo_set_source_rgb(cr, bg.r * shown, bg.g * shown, bg.b * shown);
            cairo_rectangle(cr, 0, 0, m_width, m_height);
            const double left = std::ceil(m_fit.offsetX), top = std::ceil(m_fit.offsetY);
            const double right = std::floor(m_fit.offsetX + m_pack.stage.width * m_fit.scale);
            const double bottom = std::floor(m_fit.offsetY + m_pack.stage.height * m_fit.scale);
            if (right > left && bottom > top) cairo_rectangle(cr, left, top, right - left, bottom - top);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        }
        cairo_translate(cr, m_fit.offsetX, m_fit.offsetY);
        cairo_scale(cr, m_fit.scale, m_fit.scale);
        cairo_rectangle(cr, 0, 0, m_pack.stage.width, m_pack.stage.height);
        cairo_clip(cr);
        setColour(cr, ColourTransform{}, m_pack.stage.background);
        cairo_paint(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_matrix_t base;
        cairo_get_matrix(cr, &base);
        for (const Record& r : m_next) {
            if (!std::any_of(rects.begin(), rects.end(), [&](const PixelRect& d) { return d.intersects(r.bounds); }))
                continue;
            cairo_set_matrix(cr, &base);
            if (!paintCached(cr, r, list.items()[r.index])) paintItem(cr, list.items()[r.index], r.state);
            ++m_painted;
        }
        cairo_set_matrix(cr, &base);
        paintOverlay(cr, m_text, overlay);
        cairo_surface_flush(m_surface.get());
    }
    m_full = false;
    m_lastOverlay = overlay;
    std::swap(m_last, m_next);
    if (sweep) {
        m_draws = 0;
        m_text.sweep();
        m_images.sweep();
        m_rasterCandidates.clear();
        for (auto it = m_rasters.begin(); it != m_rasters.end();) {
            if (it->second.used) {
                ++it;
                continue;
            }
            m_rasterBytes -= std::size_t(cairo_image_surface_get_stride(it->second.surface.get())) *
                             cairo_image_surface_get_height(it->second.surface.get());
            it = m_rasters.erase(it);
        }
    }
    return changed;
}

void Renderer::paintItem(cairo_t* cr, const DisplayItem& item, int state) {
    const StagePlacement& p = item.placement;
    if (!drawable(p)) return;
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.scaleX, p.scaleY);
    paintBody(cr, item, state);
}

std::size_t Renderer::RasterKeyHash::operator()(const RasterKey& k) const {
    std::size_t h = std::hash<const void*>()(k.look);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::uint64_t>()(k.serial));
    mix(std::size_t(k.state));
    mix(k.content);
    for (double d : k.transform) mix(std::hash<double>()(d));
    for (double d : k.colour) mix(std::hash<double>()(d));
    return h;
}

bool Renderer::paintCached(cairo_t* cr, const Record& record, const DisplayItem& item) {
    const StagePlacement& p = item.placement;
    if (!drawable(p) || p.scaleX < 0 || p.scaleY < 0) return false;
    const double dx = m_fit.offsetX + m_fit.scale * p.x, dy = m_fit.offsetY + m_fit.scale * p.y;
    const double ox = std::floor(dx), oy = std::floor(dy);
    const DisplayObject& object = *item.object;
    const bool perObject = !item.shape && (object.kind() == ObjectKind::Text || object.kind() == ObjectKind::Bitmap);
    RasterKey key{item.shape ? static_cast<const void*>(item.shape)
                             : perObject ? static_cast<const void*>(&object) : object.symbol(),
                  perObject ? object.serial() : 0,
                  record.state,
                  record.content,
                  {m_fit.scale * p.scaleX, m_fit.scale * p.scaleY, dx - ox, dy - oy},
                  {}};
    for (std::size_t c = 0; c < 4; ++c) {
        key.colour[c] = item.colour.multiplier[c];
        key.colour[c + 4] = item.colour.offset[c];
    }
    auto it = m_rasters.find(key);
    if (it == m_rasters.end()) {
        if (m_rasterBytes >= kRasterBudgetBytes) return false;
        // Only a look asked for a third time is kept: an item whose scale or colour moves
        // every frame (a tween) would fill the cache with pictures shown once, and one
        // that holds a look for two frames (as a title's letters do) with pictures shown
        // twice.
        if (++m_rasterCandidates[RasterKeyHash()(key)] < kRasterSights) return false;
        const PixelRect extent = extentOf(item, record.state);
        if (extent.empty()) return true;
        if (extent.area() > kRasterShare * double(m_width) * m_height) return false;
        const int left = extent.x - int(ox), top = extent.y - int(oy);
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, extent.width, extent.height));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
        {
            ContextPtr picture(cairo_create(surface.get()));
            cairo_t* pc = picture.get();
            cairo_translate(pc, (dx - ox) - left, (dy - oy) - top);
            cairo_scale(pc, key.transform[0], key.transform[1]);
            cairo_set_line_join(pc, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(pc, CAIRO_LINE_CAP_ROUND);
            paintBody(pc, item, record.state);
        }
        cairo_surface_flush(surface.get());
        m_rasterBytes += std::size_t(cairo_image_surface_get_stride(surface.get())) * extent.height;
        it = m_rasters.emplace(key, Raster{std::move(surface), left, top}).first;
    }
    it->second.used = true;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, it->second.surface.get(), ox + it->second.left, oy + it->second.top);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

void Renderer::paintBody(cairo_t* cr, const DisplayItem& item, int state) {
    const DisplayObject& object = *item.object;
    if (item.shape) {
        paintShape(cr, *item.shape, item.colour);
        return;
    }
    switch (object.kind()) {
        case ObjectKind::Button:
            for (const Shape& s : buttonShapes(*object.symbol(), state)) paintShape(cr, s, item.colour);
            break;
        case ObjectKind::Text: {
            const auto& field = static_cast<const TextField&>(object);
            const Symbol& symbol = *object.symbol();
            const std::vector<TextRunStyle> runs = runsOf(field);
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
    fillAndStroke(cr, s, colour);
}

void Renderer::paintSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y, double w, double h,
                            const ColourTransform& colour) {
    if (!surface || !(w > 0) || !(h > 0)) return;
    cairo_surface_t* drawn = m_images.tinted(surface, colour);
    if (!drawn) return;
    const int sw = cairo_image_surface_get_width(drawn), sh = cairo_image_surface_get_height(drawn);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    cairo_set_source_surface(cr, drawn, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace huruf
