/*
 * Measures a display object by recursion: the object's own extent is gathered first, then moved
 * and scaled by its drawn placement into its parent's coordinates. A clip's extent takes in its
 * children's results, so each level applies just its own placement. Nothing is kept between calls,
 * so a clip's whole visible subtree is walked each time.
 */
#include "platform/runtime/bounds.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/clip.h"
#include "platform/runtime/display_list.h"

namespace huruf {

namespace {

// Grows to take in boxes given in own coordinates.
struct Extent {
    // Tells "nothing added yet" from a box at the origin; without it the zeros below would stretch
    // a box spanning 50..80 to 0..80.
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    void add(double x0, double y0, double x1, double y1) {
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        if (!any) {
            left = x0, top = y0, right = x1, bottom = y1;
            any = true;
            return;
        }
        left = std::min(left, x0), top = std::min(top, y0);
        right = std::max(right, x1), bottom = std::max(bottom, y1);
    }
    void add(const Box& b) { add(b.x, b.y, b.x + b.width, b.y + b.height); }
    void add(const Shape& shape) {
        if (shape.kind != ShapeKind::Polygon) {
            add(shape.x, shape.y, shape.x + shape.width, shape.y + shape.height);
            return;
        }
        for (const Point& p : shape.points) add(p.x, p.y, p.x, p.y);
    }
};

std::optional<Box> ownBounds(const DisplayObject& object) {
    Extent e;
    switch (object.kind()) {
        case ObjectKind::Text: e.add(0, 0, object.symbol()->width, object.symbol()->height); break;
        case ObjectKind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(object);
            e.add(0, 0, bitmap.width(), bitmap.height());
            break;
        }
        case ObjectKind::Button:
            for (const Shape& s : object.symbol()->up) e.add(s);
            break;
        case ObjectKind::Clip: {
            const Clip& clip = *object.asClip();
            for (const Item& item : clip.symbol()->items)
                if (const Shape* shape = item.shape(); shape && shape->frames.covers(clip.currentFrame())) e.add(*shape);
            // Children's boxes come back already in this clip's coordinates; an empty child adds
            // nothing, not even its position.
            for (const Clip::Child& child : clip.children())
                if (child.object->visible())
                    if (auto b = boundsInParent(*child.object)) e.add(*b);
            break;
        }
    }
    // A box of zero size still counts as something added.
    if (!e.any) return std::nullopt;
    return Box{e.left, e.top, e.right - e.left, e.bottom - e.top};
}

}  // namespace

std::optional<Box> boundsInParent(const DisplayObject& object) {
    const std::optional<Box> own = ownBounds(object);
    if (!own) return std::nullopt;
    const DrawnPlacement d = drawnPlacement(object);
    Extent e;
    // Two opposite corners suffice, as placement only scales and shifts. A negative scale swaps
    // them and add() reorders: x 0..40 at scale -1 and offset 100 gives 60..100.
    e.add(d.x + d.scaleX * own->x, d.y + d.scaleY * own->y, d.x + d.scaleX * (own->x + own->width),
          d.y + d.scaleY * (own->y + own->height));
    return Box{e.left, e.top, e.right - e.left, e.bottom - e.top};
}

}  // namespace huruf
