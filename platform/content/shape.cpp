#include "platform/content/content_pack.h"

namespace huruf {

bool Shape::contains(double px, double py) const {
    switch (kind) {
        case ShapeKind::Ellipse: {
            double rx = width / 2, ry = height / 2;
            if (rx <= 0 || ry <= 0) return false;
            double dx = (px - (x + rx)) / rx, dy = (py - (y + ry)) / ry;
            return dx * dx + dy * dy <= 1;
        }
        case ShapeKind::Polygon: {
            // Even-odd rule: count crossings of a ray going right from the point.
            bool inside = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point &a = points[i], &b = points[j];
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside;
        }
        case ShapeKind::Rect:  // rounded corners are hit as the full box
        case ShapeKind::Text:
        case ShapeKind::Image:
            return boxContains(x, y, width, height, px, py);
    }
    return false;
}

}  // namespace huruf
