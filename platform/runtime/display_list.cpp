/*
 * Flattens the tree under one clip into a list ordered bottom to top, then answers pointer queries
 * by reading that list backwards. build() composes the clip's stage placement and colour from its
 * ancestors, and walk() recurses from there, merging each symbol's items with the children that
 * stand for them. Tweens are worked out here from the parent's current frame and not written back
 * to the objects. Entries hold plain pointers, so the list must be rebuilt once an object in it is
 * destroyed.
 */
#include "platform/runtime/display_list.h"

#include "platform/runtime/clip.h"

namespace huruf {

namespace {

// The placement item that made a child, or null for children added by code.
const Placement* placementOf(const Clip& parent, int item) {
    const auto& items = parent.symbol()->items;
    return item < int(items.size()) ? items[std::size_t(item)].placement() : nullptr;
}

DrawnPlacement drawn(const DisplayObject& object, const Placement* placement, int frame) {
    DrawnPlacement out{object.x(), object.y(), object.scaleX(), object.scaleY(), object.colourTransform()};
    if (!placement || !placement->tween) return out;
    const Tween& tween = *placement->tween;
    const Span& span = placement->frames;
    // A span of 10 to 20 at frame 15 gives t = 0.5, so a range from 100 to 200 yields 150. A
    // one-frame span takes t = 0, which avoids dividing by zero and shows the start value.
    const double t = span.to > span.from ? double(frame - span.from) / (span.to - span.from) : 0.0;
    auto at = [t](const TweenRange& r) { return r.from + (r.to - r.from) * t; };
    if (tween.x) out.x = at(*tween.x);
    if (tween.y) out.y = at(*tween.y);
    if (tween.scaleX) out.scaleX = at(*tween.scaleX);
    if (tween.scaleY) out.scaleY = at(*tween.scaleY);
    // Replaces the alpha multiplier alone; the object's own alpha offset and colour channels still
    // apply.
    if (tween.alpha) out.colour.multiplier[3] = at(*tween.alpha);
    return out;
}

bool anyContains(const std::vector<Shape>& shapes, double x, double y) {
    for (const Shape& shape : shapes)
        if (shape.contains(x, y)) return true;
    return false;
}

// Whether an item takes the pointer at a point in its object's own coordinates.
bool hits(const DisplayItem& item, double lx, double ly) {
    if (item.shape) return item.shape->contains(lx, ly);
    const DisplayObject& object = *item.object;
    switch (object.kind()) {
        case ObjectKind::Button: return anyContains(object.symbol()->hit, lx, ly);
        case ObjectKind::Text: return boxContains(0, 0, object.symbol()->width, object.symbol()->height, lx, ly);
        case ObjectKind::Bitmap:  // drawn, but the pointer passes through to what lies beneath
        case ObjectKind::Clip: return false;
    }
    return false;
}

}  // namespace

// An object doesn't know its item, so this searches the parent's children for it. Without a parent
// or a match, the object's own values stand, untweened.
DrawnPlacement drawnPlacement(const DisplayObject& object) {
    const Clip* parent = object.parent();
    if (!parent) return drawn(object, nullptr, 0);
    for (const Clip::Child& child : parent->children())
        if (child.object.get() == &object) return drawn(object, placementOf(*parent, child.item), parent->currentFrame());
    return drawn(object, nullptr, 0);
}

// Stops at the first playing clip found. A stopped clip's children are still searched, since each
// has its own playhead.
void DisplayList::notePlaying(const Clip& clip) {
    if (m_anyClipPlays) return;
    if (clip.isPlaying() && clip.totalFrames() > 1) {
        m_anyClipPlays = true;
        return;
    }
    for (const Clip::Child& child : clip.children())
        if (const Clip* inner = child.object->asClip()) notePlaying(*inner);
}

void DisplayList::build(Clip& clip) {
    m_items.clear();
    m_anyClipPlays = false;
    for (const DisplayObject* o = &clip; o; o = o->parent())
        if (!o->visible()) return notePlaying(clip);
    // The clip's own placement on stage, composed from the root down.
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = &clip; o; o = o->parent()) chain.push_back(o);
    StagePlacement placement;
    ColourTransform colour;
    // Root first, because each step scales by its parent: a parent at x 5 with scale 2 puts a
    // child at x 10 on stage x 25.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DrawnPlacement d = drawnPlacement(**it);
        placement = placement.then(d.x, d.y, d.scaleX, d.scaleY);
        colour = ColourTransform::compose(colour, d.colour);
    }
    walk(clip, placement, colour);
}

void DisplayList::walk(Clip& clip, const StagePlacement& placement, const ColourTransform& colour) {
    if (!m_anyClipPlays && clip.isPlaying() && clip.totalFrames() > 1) m_anyClipPlays = true;
    const auto& items = clip.symbol()->items;
    const int frame = clip.currentFrame();
    auto visitChild = [&](const Clip::Child& child) {
        DisplayObject& object = *child.object;
        if (!object.visible()) {
            if (const Clip* hidden = object.asClip()) notePlaying(*hidden);
            return;
        }
        const DrawnPlacement d = drawn(object, placementOf(clip, child.item), frame);
        const StagePlacement p = placement.then(d.x, d.y, d.scaleX, d.scaleY);
        const ColourTransform c = ColourTransform::compose(colour, d.colour);
        if (Clip* inner = object.asClip())
            walk(*inner, p, c);
        else
            m_items.push_back({&object, nullptr, p, c});
    };
    // Children are sorted by item, and those added by code come after every item.
    const auto& children = clip.children();
    std::size_t next = 0;
    // Both sequences ascend by item, so one forward index pairs them and keeps shapes and children
    // in stacking order.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        while (next < children.size() && children[next].item < int(i)) ++next;
        if (!item.frames().covers(frame)) continue;
        if (const Shape* shape = item.shape())
            m_items.push_back({&clip, shape, placement, colour});
        else if (next < children.size() && children[next].item == int(i))
            visitChild(children[next]);
    }
    // `next` may still rest on a child already visited: with 3 items, a child of item 2 is left
    // there, and the test keeps it from being listed twice.
    for (; next < children.size(); ++next)
        if (children[next].item >= int(items.size())) visitChild(children[next]);
}

DisplayObject* DisplayList::topmostAt(double x, double y) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        double lx = 0, ly = 0;
        // An item that refuses the point, or has a zero scale, lets the search go on to what lies
        // beneath.
        if (it->placement.toLocal(x, y, lx, ly) && hits(*it, lx, ly)) return it->object;
    }
    return nullptr;
}

}  // namespace huruf
