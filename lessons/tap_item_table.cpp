/*
 * Pairs each tappable item's symbol with the root instance it is placed as. Registration builds
 * one TapItemClip per row, and the clip keeps the instance name so that its start can rewind the
 * other items without rewinding itself. A tap on "a01" thus sends a02 to a30 to frame 1 and lets
 * a01 play on. The thirty instances each have one class with a button target, and eleven of them
 * have a second class with a clip target, which makes 41 rows.
 */
#include "lessons/tap_item_clip.h"

#include <array>

namespace huruf {

namespace {

// Class, its own instance, and the kind of its touch target `a`.
constexpr std::array<TapItemRow, 41> kTapItemRows{{
    {"Symbol3copy17_2668", "a01", TouchTarget::Button},
    {"Symbol_01copy24_3848", "a01", TouchTarget::Clip},
    {"Symbol3copy21_2670", "a02", TouchTarget::Button},
    {"Symbol_02copy28_3970", "a02", TouchTarget::Clip},
    {"Symbol3copy22_2672", "a03", TouchTarget::Button},
    {"Symbol3copy23_2674", "a04", TouchTarget::Button},
    {"Symbol3copy24_2676", "a05", TouchTarget::Button},
    {"Symbol_05copy31_4086", "a05", TouchTarget::Clip},
    {"Symbol3copy25_2678", "a06", TouchTarget::Button},
    {"Symbol_06copy29_4005", "a06", TouchTarget::Clip},
    {"Symbol3copy26_2680", "a07", TouchTarget::Button},
    {"Symbol3copy27_2682", "a08", TouchTarget::Button},
    {"Symbol_08copy28_3963", "a08", TouchTarget::Clip},
    {"Symbol3copy28_2684", "a09", TouchTarget::Button},
    {"Symbol_09copy41_4513", "a09", TouchTarget::Clip},
    {"Symbol3copy29_2686", "a10", TouchTarget::Button},
    {"Symbol_10copy42_4511", "a10", TouchTarget::Clip},
    {"Symbol3copy30_2688", "a11", TouchTarget::Button},
    {"Symbol3copy31_2690", "a12", TouchTarget::Button},
    {"Symbol3copy32_2692", "a13", TouchTarget::Button},
    {"Symbol_13copy3_2899", "a13", TouchTarget::Clip},
    {"Symbol3copy33_2694", "a14", TouchTarget::Button},
    {"Symbol_15_2696", "a15", TouchTarget::Button},
    {"Symbol_16_2697", "a16", TouchTarget::Button},
    {"Symbol_16copy4_2882", "a16", TouchTarget::Clip},
    {"Symbol_17_2698", "a17", TouchTarget::Button},
    {"Symbol_18_2699", "a18", TouchTarget::Button},
    {"Symbol_19_2700", "a19", TouchTarget::Button},
    {"Symbol_20_2701", "a20", TouchTarget::Button},
    {"Symbol_21_2702", "a21", TouchTarget::Button},
    {"Symbol_22_2703", "a22", TouchTarget::Button},
    {"Symbol_22copy10_3133", "a22", TouchTarget::Clip},
    {"Symbol_23_2704", "a23", TouchTarget::Button},
    {"Symbol_24_2705", "a24", TouchTarget::Button},
    {"Symbol_25_2706", "a25", TouchTarget::Button},
    {"Symbol_26_2707", "a26", TouchTarget::Button},
    {"Symbol_27_2708", "a27", TouchTarget::Button},
    {"Symbol_28_2709", "a28", TouchTarget::Button},
    {"Symbol_28copy10_3140", "a28", TouchTarget::Clip},
    {"Symbol_29_2710", "a29", TouchTarget::Button},
    {"Symbol_30_2711", "a30", TouchTarget::Button},
}};

}  // namespace

// The instance name must match the clip's real place on the root: with a wrong name, frame 2 would
// send the tapped item straight back to frame 1. TapItemClip copies the name as a view into a
// string literal, so it stays valid for the whole run.
std::span<const TapItemRow> tapItemRows() { return kTapItemRows; }

}  // namespace huruf
