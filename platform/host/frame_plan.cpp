#include "platform/host/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/runtime/clip.h"
#include "platform/runtime/display_object.h"

namespace huruf {

namespace {

// Kept bitmaps are swept of what a whole-output frame did not paint, at most once in this
// many frames (a new screen paints the whole output: what the last one needed goes).
constexpr std::uint64_t kSweepEveryFrames = 24;
// Past this share of the output a partial repaint costs about as much as a whole one.
constexpr double kWholeShare = 0.5;
// Items are kept as bitmaps at the output's scale when they cover at most this share of
// the output.
constexpr double kBitmapShare = 0.6;
// Past this many bytes of kept bitmaps, any whole-output frame sweeps them, however soon
// after the last sweep: a screen's bitmaps then stay, and the last screen's go.
constexpr std::size_t kBitmapSweepBytes = 2u << 20;
// A look is kept as a bitmap when it is painted this many times.
constexpr int kBitmapSights = 3;
// Opaque fills looked at for what they hide: the topmost ones, enough for a screen of cards.
constexpr std::size_t kMaxCovers = 32;
// An item is painted in pieces when fills above it cover at least this share of it, in at
// most this many rectangles; the background around at most this many of the largest fills.
constexpr double kPiecesShare = 0.5;
constexpr std::size_t kMaxPieces = 4;
constexpr std::size_t kMaxBackgroundHoles = 8;
// A run of items is kept as a layer when it is planned this many times looking the same;
// its copy is painted in at most this many pieces (more: whole).
constexpr int kLayerSights = 2;
constexpr std::size_t kMaxLayerPieces = 16;
constexpr std::size_t kMaxRunsSeen = 256;
// How far inside its box a rounded corner's arc is at 45 degrees, as a share of its radius.
const double kInset45 = 1 - std::sqrt(0.5);

// A shape's extent in its owner's units, strokes included.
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

// The whole output pixels surely inside the output box (l, t, r, b) less the insets, and
// one pixel more for antialiasing: what an opaque fill of that box paints whole.
PixelRect inside(double l, double t, double r, double b, double insetX, double insetY) {
    const double left = std::ceil(l + insetX + 1), right = std::floor(r - insetX - 1);
    const double top = std::ceil(t + insetY + 1), bottom = std::floor(b - insetY - 1);
    if (!(left < right && top < bottom)) return {};
    static constexpr double kLimit = 1 << 24;
    const auto c = [](double v) { return std::clamp(v, -kLimit, kLimit); };
    return {int(c(left)), int(c(top)), int(c(right) - c(left)), int(c(bottom) - c(top))};
}

// The output pixels an opaque rectangle or ellipse among `shapes` paints whole: the largest.
PixelRect coverOf(const std::vector<Shape>& shapes, const StagePlacement& p, const ColourTransform& colour,
                  const StageFit& fit) {
    PixelRect best;
    for (const Shape& s : shapes) {
        if (s.kind != ShapeKind::Rect && s.kind != ShapeKind::Ellipse) continue;
        if (colour.apply(3, s.fill.a) < 255) continue;
        const double sx = std::abs(fit.scale * p.scaleX), sy = std::abs(fit.scale * p.scaleY);
        const double x0 = fit.offsetX + fit.scale * (p.x + p.scaleX * s.x);
        const double x1 = fit.offsetX + fit.scale * (p.x + p.scaleX * (s.x + s.width));
        const double y0 = fit.offsetY + fit.scale * (p.y + p.scaleY * s.y);
        const double y1 = fit.offsetY + fit.scale * (p.y + p.scaleY * (s.y + s.height));
        const double w = std::abs(s.width), h = std::abs(s.height);
        double insetX = 0, insetY = 0;
        if (s.kind == ShapeKind::Rect) {
            const double r = std::clamp(s.radius, 0.0, std::min(w, h) / 2) * kInset45;
            insetX = sx * r, insetY = sy * r;
        } else {
            insetX = sx * kInset45 * w / 2, insetY = sy * kInset45 * h / 2;
        }
        const PixelRect cover =
            inside(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), insetX, insetY);
        if (cover.area() > best.area()) best = cover;
    }
    return best;
}

// `rects` less `hole`: each rectangle it meets split into the up to four around it.
void subtract(std::vector<PixelRect>& rects, const PixelRect& hole) {
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects) {
        const PixelRect cut = r.intersected(hole);
        if (cut.empty()) {
            out.push_back(r);
            continue;
        }
        const PixelRect around[] = {{r.x, r.y, r.width, cut.y - r.y},
                                    {r.x, cut.bottom(), r.width, r.bottom() - cut.bottom()},
                                    {r.x, cut.y, cut.x - r.x, cut.height},
                                    {cut.right(), cut.y, r.right() - cut.right(), cut.height}};
        for (const PixelRect& a : around)
            if (!a.empty()) out.push_back(a);
    }
    rects = std::move(out);
}

bool textOrPicture(const Shape& s) { return s.kind == ShapeKind::Text || s.kind == ShapeKind::Image; }

bool drawsTextOrPicture(const DisplayItem& item, ButtonLook look) {
    if (item.shape) return textOrPicture(*item.shape);
    if (item.object->kind() != ObjectKind::Button) return true;  // a text field or a bitmap
    const std::vector<Shape>& shapes = buttonShapes(*item.object->symbol(), look);
    return std::any_of(shapes.begin(), shapes.end(), textOrPicture);
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

}  // namespace

bool drawable(const StagePlacement& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.scaleX) && std::isfinite(p.scaleY) &&
           p.scaleX != 0 && p.scaleY != 0;
}

const std::vector<Shape>& buttonShapes(const Symbol& symbol, ButtonLook look) {
    if (look == ButtonLook::Down && !symbol.down.empty()) return symbol.down;
    if (look == ButtonLook::Over && !symbol.over.empty()) return symbol.over;
    return symbol.up;
}

PixelRect FramePlan::changed() const {
    PixelRect all;
    for (const PixelRect& r : damage) all = all.united(r);
    return all;
}

bool FramePlanner::Record::sameLook(const Record& o) const {
    return look == o.look && content == o.content && samePlacement(placement, o.placement) && colour == o.colour &&
           bounds == o.bounds;
}

std::size_t FramePlanner::BitmapKeyHash::operator()(const BitmapKey& k) const {
    std::size_t h = std::hash<const void*>()(k.look);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::uint64_t>()(k.serial));
    mix(std::size_t(k.state));
    mix(k.content);
    for (double d : k.transform) mix(std::hash<double>()(d));
    for (double d : k.colour) mix(std::hash<double>()(d));
    return h;
}

FramePlanner::FramePlanner(int stageWidth, int stageHeight, BitmapRules rules)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight), m_rules(rules) {
    setOutputSize(stageWidth, stageHeight);
}

void FramePlanner::setOutputSize(int width, int height) {
    m_full = true;
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    m_fit = StageFit::of(m_stageWidth, m_stageHeight, width, height);
    m_stageRect = PixelRect::around(m_fit.offsetX, m_fit.offsetY, m_fit.offsetX + m_stageWidth * m_fit.scale,
                                    m_fit.offsetY + m_stageHeight * m_fit.scale, 0)
                      .intersected({0, 0, width, height});
    forgetBitmaps();  // made at the old scale
}

void FramePlanner::forgetBitmaps() {
    for (const auto& [key, kept] : m_kept) m_plan.dropped.push_back(kept.id);
    m_kept.clear();
    m_candidates.clear();
    m_bitmapBytes = 0;
    for (const KeptLayer& layer : m_layers) m_plan.dropped.push_back(layer.id);
    m_layers.clear();
    m_layerBytes = 0;
    m_runsSeen.clear();
}

PixelRect FramePlanner::extentOf(const DisplayItem& item, ButtonLook look) const {
    Box box;
    const DisplayObject& object = *item.object;
    if (item.shape)
        addShape(box, *item.shape);
    else if (object.kind() == ObjectKind::Button)
        for (const Shape& s : buttonShapes(*object.symbol(), look)) addShape(box, s);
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

FramePlanner::Record FramePlanner::record(const DisplayItem& item, const ButtonStates& buttons) const {
    const DisplayObject& object = *item.object;
    ButtonLook look = ButtonLook::Up;
    if (!item.shape && object.kind() == ObjectKind::Button)
        look = &object == buttons.down ? ButtonLook::Down : &object == buttons.over ? ButtonLook::Over : ButtonLook::Up;
    return {object.serial(), item.shape, look, item.shape ? 0 : contentOf(object), item.placement, item.colour,
            extentOf(item, look).intersected(m_stageRect)};
}

PixelRect FramePlanner::overlayBounds(const Overlay& overlay) const {
    const StageBox& box = overlay.bounds;
    if (overlay.empty() || box.empty()) return {};
    return PixelRect::around(m_fit.offsetX + m_fit.scale * box.x, m_fit.offsetY + m_fit.scale * box.y,
                             m_fit.offsetX + m_fit.scale * (box.x + box.width),
                             m_fit.offsetY + m_fit.scale * (box.y + box.height), 2)
        .intersected(m_stageRect);
}

// The parts of the output that differ from the last frame: where an item appeared, went or
// changed its look, before and after. The whole output when the stacking order changed.
std::vector<PixelRect> FramePlanner::damage(const Overlay& overlay) const {
    const PixelRect whole{0, 0, m_width, m_height};
    if (m_full) return {whole};
    std::vector<PixelRect> rects;
    auto add = [&](PixelRect r) {
        if (r.empty()) return;
        // Merged with every rectangle it touches, until it touches none.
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
    if (area > kWholeShare * whole.area()) return {whole};
    return rects;
}

// Walking the planned items top first, an item whose pixels all lie inside an opaque fill
// painted after it (a later item's, or the overlay's boxes) is hidden: whatever it paints
// there, the fill paints over whole.
void FramePlanner::hideCovered(const DisplayList& list, const Overlay& overlay) {
    // The whole pixels the stage's clip leaves whole: a fill is painted no further.
    const double left = std::ceil(m_fit.offsetX), top = std::ceil(m_fit.offsetY);
    const double right = std::floor(m_fit.offsetX + m_stageWidth * m_fit.scale);
    const double bottom = std::floor(m_fit.offsetY + m_stageHeight * m_fit.scale);
    std::vector<PixelRect>& covers = m_covers;
    covers.clear();
    m_coversAbove.assign(m_plan.items.size(), 0);
    if (!(left < right && top < bottom)) return;
    const PixelRect stage{int(left), int(top), int(right - left), int(bottom - top)};
    auto addCover = [&](const PixelRect& cover) {
        const PixelRect r = cover.intersected(stage);
        if (r.empty() || covers.size() >= kMaxCovers) return;
        if (std::any_of(covers.begin(), covers.end(), [&](const PixelRect& c) { return contains(c, r); })) return;
        covers.push_back(r);
    };
    for (const OverlayPart& part : overlay.parts) {
        if (part.kind != OverlayPart::Kind::Box) continue;
        const StageBox& b = part.box;
        addCover(inside(m_fit.offsetX + m_fit.scale * b.x, m_fit.offsetY + m_fit.scale * b.y,
                        m_fit.offsetX + m_fit.scale * (b.x + b.width), m_fit.offsetY + m_fit.scale * (b.y + b.height),
                        0, 0));
    }
    for (auto it = m_plan.items.rbegin(); it != m_plan.items.rend(); ++it) {
        m_coversAbove[std::size_t(m_plan.items.rend() - it) - 1] = covers.size();
        if (std::any_of(covers.begin(), covers.end(), [&](const PixelRect& c) { return contains(c, it->bounds); })) {
            it->paint = PlannedItem::Paint::Hidden;
            continue;
        }
        piecesOf(*it, covers);
        const DisplayItem& item = list.items()[it->index];
        if (!drawable(item.placement)) continue;
        if (item.shape) {
            addCover(coverOf({*item.shape}, item.placement, item.colour, m_fit));
        } else if (item.object->kind() == ObjectKind::Button) {
            addCover(coverOf(buttonShapes(*item.object->symbol(), it->look), item.placement, item.colour, m_fit));
        }
    }
    planBackground(covers);
}

// The rectangles of the item's bounds that the covers above it leave, when they cover much.
void FramePlanner::piecesOf(PlannedItem& item, const std::vector<PixelRect>& covers) const {
    long long covered = 0;
    for (const PixelRect& c : covers) covered += c.intersected(item.bounds).area();
    if (covered < kPiecesShare * double(item.bounds.area())) return;
    std::vector<PixelRect> pieces{item.bounds};
    for (const PixelRect& c : covers) {
        if (!c.intersects(item.bounds)) continue;
        subtract(pieces, c);
        if (pieces.size() > 4 * kMaxPieces) return;
    }
    if (pieces.size() > kMaxPieces) return;
    long long left = 0;
    for (const PixelRect& p : pieces) left += p.area();
    if (left > (1 - kPiecesShare) * double(item.bounds.area())) return;
    item.pieces = std::move(pieces);
}

// Where the stage's background is to be seen: around the largest covers.
void FramePlanner::planBackground(const std::vector<PixelRect>& covers) {
    std::vector<PixelRect> largest = covers;
    std::sort(largest.begin(), largest.end(), [](const PixelRect& a, const PixelRect& b) { return a.area() > b.area(); });
    std::vector<PixelRect> pieces{m_stageRect};
    std::size_t holes = 0;
    for (const PixelRect& c : largest) {
        if (holes == kMaxBackgroundHoles || c.area() * 50 < m_stageRect.area()) break;
        subtract(pieces, c);
        ++holes;
    }
    if (holes > 0 && pieces.size() <= 4 * kMaxBackgroundHoles) m_plan.background = std::move(pieces);
}

// An item that looks the same from frame to frame is painted from a bitmap of it at the
// output's scale, kept while it is on show.
void FramePlanner::planBitmap(const DisplayItem& item, PlannedItem& planned) {
    const bool hidden = planned.paint == PlannedItem::Paint::Hidden;
    const StagePlacement& p = item.placement;
    if (!drawable(p) || p.scaleX < 0 || p.scaleY < 0) return;
    if (!m_rules.shapes && !drawsTextOrPicture(item, planned.look)) return;
    const double dx = m_fit.offsetX + m_fit.scale * p.x, dy = m_fit.offsetY + m_fit.scale * p.y;
    const double ox = std::floor(dx), oy = std::floor(dy);
    const DisplayObject& object = *item.object;
    const bool perObject = !item.shape && (object.kind() == ObjectKind::Text || object.kind() == ObjectKind::Bitmap);
    BitmapKey key{item.shape ? static_cast<const void*>(item.shape)
                             : perObject ? static_cast<const void*>(&object) : object.symbol(),
                  perObject ? object.serial() : 0,
                  int(planned.look),
                  item.shape ? 0 : contentOf(object),
                  {m_fit.scale * p.scaleX, m_fit.scale * p.scaleY, dx - ox, dy - oy},
                  {}};
    for (std::size_t c = 0; c < 4; ++c) {
        key.colour[c] = item.colour.multiplier[c];
        key.colour[c + 4] = item.colour.offset[c];
    }
    PlannedBitmap bitmap;
    bitmap.originX = int(ox);
    bitmap.originY = int(oy);
    bitmap.fractionX = dx - ox;
    bitmap.fractionY = dy - oy;
    bitmap.scaleX = key.transform[0];
    bitmap.scaleY = key.transform[1];
    auto it = m_kept.find(key);
    if (it == m_kept.end()) {
        if (m_bitmapBytes >= m_rules.budget) return;
        // Only a look asked for a third time is kept: an item whose scale or colour moves
        // every frame (a tween) would fill the cache with bitmaps shown once, and one that
        // holds a look for two frames (as a title's letters do) with bitmaps shown twice.
        // A hidden item is seen too, so that it is kept as it would be were it not hidden.
        if (++m_candidates[BitmapKeyHash()(key)] < kBitmapSights || hidden) return;
        const PixelRect extent = extentOf(item, planned.look);
        if (extent.empty()) {
            planned.paint = PlannedItem::Paint::Nothing;
            return;
        }
        if (extent.area() > kBitmapShare * double(m_width) * m_height) return;
        bitmap.use = PlannedBitmap::Use::Make;
        bitmap.id = m_nextBitmapId++;
        bitmap.left = extent.x - int(ox);
        bitmap.top = extent.y - int(oy);
        bitmap.width = extent.width;
        bitmap.height = extent.height;
        const std::size_t bytes = std::size_t(extent.width) * 4 * std::size_t(extent.height);
        m_bitmapBytes += bytes;
        it = m_kept.emplace(key, Kept{bitmap.id, bytes, bitmap.left, bitmap.top, bitmap.width, bitmap.height}).first;
    } else {
        const Kept& kept = it->second;
        bitmap.use = PlannedBitmap::Use::Reuse;
        bitmap.id = kept.id;
        bitmap.left = kept.left, bitmap.top = kept.top, bitmap.width = kept.width, bitmap.height = kept.height;
    }
    it->second.used = true;
    if (hidden) return;
    planned.paint = PlannedItem::Paint::FromBitmap;
    planned.bitmap = bitmap;
}

std::size_t FramePlanner::runHash(const std::vector<Record>& members) {
    std::size_t h = members.size();
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const Record& r : members) {
        mix(std::hash<std::uint64_t>()(r.serial));
        mix(std::hash<const void*>()(r.what));
        mix(std::size_t(r.look));
        mix(r.content);
        for (double d : {r.placement.x, r.placement.y, r.placement.scaleX, r.placement.scaleY}) mix(std::hash<double>()(d));
        for (int v : {r.bounds.x, r.bounds.y, r.bounds.width, r.bounds.height}) mix(std::size_t(v));
        for (std::size_t c = 0; c < 4; ++c)
            mix(std::hash<double>()(r.colour.multiplier[c]) * 3 + std::hash<double>()(r.colour.offset[c]));
    }
    return h;
}

// A kept layer one of whose items is gone or looks otherwise now is dropped at once.
void FramePlanner::dropStaleLayers(std::vector<std::uint64_t>& dropped) {
    if (m_layers.empty()) return;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> bySerial;
    for (std::size_t i = 0; i < m_next.size(); ++i) bySerial[m_next[i].serial].push_back(i);
    auto fresh = [&](const KeptLayer& layer) {
        for (const Record& then : layer.members) {
            auto it = bySerial.find(then.serial);
            if (it == bySerial.end()) return false;
            const bool same = std::any_of(it->second.begin(), it->second.end(), [&](std::size_t i) {
                return m_next[i].what == then.what && m_next[i].sameLook(then);
            });
            if (!same) return false;
        }
        return true;
    };
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        if (fresh(*it)) {
            ++it;
            continue;
        }
        dropped.push_back(it->id);
        m_layerBytes -= it->bytes;
        it = m_layers.erase(it);
    }
}

// Runs of consecutive items each mostly under the fills above it are painted from layers:
// a run planned looking the same a second time is kept, and reused while it looks the same.
void FramePlanner::planLayers() {
    if (m_rules.layerBudget == 0) return;
    auto member = [](const PlannedItem& item) {
        return (item.paint == PlannedItem::Paint::Direct || item.paint == PlannedItem::Paint::FromBitmap) &&
               !item.pieces.empty();
    };
    auto sameMembers = [](const std::vector<Record>& a, const std::vector<Record>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].serial != b[i].serial || a[i].what != b[i].what || !a[i].sameLook(b[i])) return false;
        return true;
    };
    // Runs seen once are forgotten now and then, as a tween makes a new one every frame.
    if (m_runsSeen.size() > kMaxRunsSeen) m_runsSeen.clear();
    auto& items = m_plan.items;
    for (std::size_t i = 0; i < items.size();) {
        if (!member(items[i])) {
            ++i;
            continue;
        }
        std::vector<std::size_t> run{i};
        std::size_t j = i + 1;
        for (; j < items.size(); ++j) {
            const PlannedItem::Paint paint = items[j].paint;
            if (paint == PlannedItem::Paint::Hidden || paint == PlannedItem::Paint::Nothing) continue;
            if (!member(items[j])) break;
            run.push_back(j);
        }
        i = j;
        if (run.size() < 2) continue;
        std::vector<Record> members;
        PixelRect rect;
        for (std::size_t k : run) {
            members.push_back(m_next[items[k].index]);
            rect = rect.united(items[k].bounds);
        }
        PlannedLayer layer;
        auto kept = std::find_if(m_layers.begin(), m_layers.end(),
                                 [&](const KeptLayer& l) { return sameMembers(l.members, members); });
        if (kept != m_layers.end()) {
            layer.use = PlannedLayer::Use::Reuse;
            layer.id = kept->id;
            kept->used = true;
        } else {
            const std::size_t bytes = std::size_t(rect.width) * 4 * std::size_t(rect.height);
            if (++m_runsSeen[runHash(members)] < kLayerSights || m_layerBytes + bytes > m_rules.layerBudget) continue;
            layer.use = PlannedLayer::Use::Make;
            layer.id = m_nextBitmapId++;
            m_layerBytes += bytes;
            m_layers.push_back({layer.id, bytes, std::move(members)});
        }
        layer.rect = rect;
        layer.first = run.front();
        layer.last = run.back();
        std::vector<PixelRect> pieces{rect};
        for (std::size_t c = 0; c < m_coversAbove[run.back()] && pieces.size() <= kMaxLayerPieces; ++c)
            if (m_covers[c].intersects(rect)) subtract(pieces, m_covers[c]);
        if (pieces.size() <= kMaxLayerPieces) layer.pieces = std::move(pieces);
        for (std::size_t k : run) items[k].layer = int(m_plan.layers.size());
        m_plan.layers.push_back(std::move(layer));
    }
}

const FramePlan& FramePlanner::plan(const FrameView& frame) {
    const DisplayList& list = *frame.list;
    ++m_draws;
    m_plan.damage.clear();
    m_plan.items.clear();
    m_plan.background.clear();
    m_plan.layers.clear();
    // Ids dropped since the last plan (by a new output size) are handed on with this one.
    std::vector<std::uint64_t> dropped;
    dropped.swap(m_plan.dropped);
    m_next.clear();
    m_next.reserve(list.items().size());
    for (const DisplayItem& item : list.items()) m_next.push_back(record(item, frame.buttons));
    dropStaleLayers(dropped);
    m_plan.whole = m_full;
    m_plan.damage = damage(frame.overlay);
    const std::vector<PixelRect>& rects = m_plan.damage;
    // Everything on show is painted now, so the kept bitmaps it does not use are not needed.
    m_plan.sweep = rects.size() == 1 && rects[0] == PixelRect{0, 0, m_width, m_height} &&
                   (m_draws >= kSweepEveryFrames || m_bitmapBytes > kBitmapSweepBytes);
    if (m_plan.sweep) {
        for (auto& [key, kept] : m_kept) kept.used = false;
        for (KeptLayer& layer : m_layers) layer.used = false;
    }
    for (std::size_t i = 0; i < m_next.size(); ++i) {
        const Record& r = m_next[i];
        if (!std::any_of(rects.begin(), rects.end(), [&](const PixelRect& d) { return d.intersects(r.bounds); }))
            continue;
        PlannedItem planned;
        planned.index = i;
        planned.look = r.look;
        planned.bounds = r.bounds;
        m_plan.items.push_back(planned);
    }
    hideCovered(list, frame.overlay);
    for (PlannedItem& planned : m_plan.items) planBitmap(list.items()[planned.index], planned);
    planLayers();
    m_full = false;
    m_lastOverlay = frame.overlay;
    std::swap(m_last, m_next);
    if (m_plan.sweep) {
        m_draws = 0;
        m_candidates.clear();
        for (auto it = m_kept.begin(); it != m_kept.end();) {
            if (it->second.used) {
                ++it;
                continue;
            }
            m_bitmapBytes -= it->second.bytes;
            dropped.push_back(it->second.id);
            it = m_kept.erase(it);
        }
        m_runsSeen.clear();
        for (auto it = m_layers.begin(); it != m_layers.end();) {
            if (it->used) {
                ++it;
                continue;
            }
            m_layerBytes -= it->bytes;
            dropped.push_back(it->id);
            it = m_layers.erase(it);
        }
    }
    m_plan.dropped = std::move(dropped);
    return m_plan;
}

}  // namespace huruf
