#pragma once
// What the runtime keeps per clip symbol for making and placing its instances: the behaviour
// class, looked up by name once, and the symbol's placements with their spans packed
// together, so that an arrival reads a short array instead of every item's full record.

#include <limits>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/runtime/behaviour.h"

namespace huruf {

struct SymbolPlan {
    struct PlacedItem {
        int item;        // index into the symbol's items
        Span frames;     // the placement's span
        const Placement* placement;
        // The placed clip symbol's plan, found at the first instance (null until then, and
        // for buttons and text fields).
        mutable const SymbolPlan* plan = nullptr;
    };

    explicit SymbolPlan(const Symbol& s, const BehaviourFactory* f) : symbol(&s), factory(f) {
        for (int i = 0; i < int(s.items.size()); ++i)
            if (const Placement* placement = s.items[std::size_t(i)].placement())
                placements.push_back(PlacedItem{i, placement->frames, placement});
    }

    const Symbol* symbol;
    const BehaviourFactory* factory;  // null: the symbol has no class
    std::vector<PlacedItem> placements;  // bottom first
};

// Children added by code stand on every frame.
inline constexpr Span kEveryFrame{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

}  // namespace huruf
