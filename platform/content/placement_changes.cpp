/*
 * Rebuilds a symbol's sorted list of the frames where its placements start or have just ended.
 */
#include <algorithm>

#include "platform/content/content_pack.h"

namespace huruf {

void Symbol::notePlacementChanges() {
    placementChanges.clear();
    for (const Item& item : items) {
        const Placement* placement = item.placement();
        if (!placement) continue;
        placementChanges.push_back(placement->frames.from);
        // Frames 1 to 4 and 5 to 9 add 1, 5, 5 and 10, which end as 1, 5, 10.
        placementChanges.push_back(placement->frames.to + 1);
    }
    std::sort(placementChanges.begin(), placementChanges.end());
    placementChanges.erase(std::unique(placementChanges.begin(), placementChanges.end()), placementChanges.end());
}

}  // namespace huruf
