#include <array>

#include "drills/drill_clip.h"

namespace huruf {

namespace {

// The first nine items of the table-wired members. Within an item the buttons may show
// the answer frames in another order, and the number in a name is not the item's.
constexpr std::array<TableItem, 9> kTableT{{
    {"n3", {1, 2, 3}},
    {"n5", {1, 3, 2}},
    {"n1", {3, 1, 2}},
    {"n7", {1, 2, 3}},
    {"n4", {1, 3, 2}},
    {"n9", {1, 2, 3}},
    {"n2", {3, 1, 2}},
    {"n6", {1, 3, 2}},
    {"n8", {3, 2, 1}},
}};

constexpr std::array<TableItem, 9> withItem9(std::array<TableItem, 9> table, TableItem item9) {
    table[8] = item9;
    return table;
}

// One member renames item 9's buttons and shows its answer frames in order.
constexpr std::array<TableItem, 9> kTableT81 = withItem9(kTableT, {"n81", {1, 2, 3}});

constexpr AnswerRename kItem11Renamed{11, 1, "n11aa1"};

constexpr std::array<DrillRow, 6> kDrills{{
    {"m1000000_1491", 37, 150, 254, 37, {}, kItem11Renamed},
    {"w20000_1757", 35, 142, 246, 36, {}, kItem11Renamed},
    {"menue9_553", 28, 114, 210, 28, kTableT, {}},
    {"menue9_713", 28, 114, 210, 28, kTableT, {}},
    {"menue18_1181", 9, 38, 142, 9, kTableT, {}},
    {"menue29copy2_2302", 9, 38, 142, 9, kTableT81, {}},
}};

constexpr bool closingFramesFollowTheLastItem() {
    for (const DrillRow& row : kDrills)
        if (row.closingFrame != 4 * row.items + 2 || row.stopFrame <= row.closingFrame) return false;
    return true;
}
static_assert(closingFramesFollowTheLastItem());

}  // namespace

std::span<const DrillRow> drillRows() { return kDrills; }

}  // namespace huruf
