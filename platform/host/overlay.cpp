#include "platform/host/overlay.h"

#include <algorithm>

namespace huruf {

void Overlay::add(const Overlay& other) {
    if (other.empty()) return;
    parts.insert(parts.end(), other.parts.begin(), other.parts.end());
    if (bounds.empty()) {
        bounds = other.bounds;
        return;
    }
    const double right = std::max(bounds.x + bounds.width, other.bounds.x + other.bounds.width);
    const double bottom = std::max(bounds.y + bounds.height, other.bounds.y + other.bounds.height);
    bounds.x = std::min(bounds.x, other.bounds.x);
    bounds.y = std::min(bounds.y, other.bounds.y);
    bounds.width = right - bounds.x;
    bounds.height = bottom - bounds.y;
}

}  // namespace huruf
