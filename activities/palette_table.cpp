/*
 * Holds the constant table from which the colouring page binds its palette, one click handler per
 * row.
 */
#include <array>

#include "activities/colouring_page.h"

namespace huruf {

namespace {

// Keep the size equal to the number of rows: a surplus row fails to compile, but a missing one
// compiles and leaves an entry with empty names and colour 0.
constexpr std::array<PaletteRow, 21> kPalette{{
    {"white_btn", "whiteColor", 0xFFFFFF},
    {"gray_btn", "grayColor", 0x999999},
    {"magenta_btn", "magentaColor", 0xEC008C},
    {"cyan_btn", "cyanColor", 0x00CCFF},
    {"blue_btn", "blueColor", 0x0000FF},
    {"green_btn", "greenColor", 0x009900},
    {"purpal_btn", "purpalColor", 0x9900CC},
    {"red_btn", "redColor", 0xFF0000},
    {"yellow_btn", "yellowColor", 0xFFFF00},
    {"brown_btn", "brownColor", 0x603300},
    {"orange_btn", "orangeColor", 0xF7941D},
    {"black_btn", "blackColor", 0x000000},
    {"blue2_btn", "blue2Color", 0x0066FF},
    {"r2_btn", "r2Color", 0xFF00FF},
    {"r3_btn", "r3Color", 0xFFCCFF},
    {"b2_btn", "b2Color", 0x3399FF},
    {"o2_btn", "o2Color", 0xFFCC00},
    {"g2_btn", "g2Color", 0x66FF66},
    {"o3_btn", "o3Color", 0xFFCC99},
    {"g3_btn", "g3Color", 0x006600},
    {"r4_btn", "r4Color", 0xFFDDDD},
}};

}  // namespace

// The span views static storage, so callers may keep it.
std::span<const PaletteRow> paletteRows() { return kPalette; }

}  // namespace huruf
