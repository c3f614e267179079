/*
 * Holds, for each narration symbol, the frame on which its clip tells the toggle that the
 * narration is over. Registration passes the rows to the NarrationClip family, and a clip copies
 * the end frame from its row, then compares it with each frame it is given. For "a01_2666" that
 * means the toggle goes to frame 2 when the clip reaches frame 819.
 */
#include "lessons/narration_clip.h"

#include <array>

namespace huruf {

namespace {

// Class and end frame of each narration.
constexpr std::array<NarrationRow, 50> kNarrationRows{{
    {"a01_2666", 819},
    {"a01_2719", 994},
    {"a01copy_2759", 872},
    {"a01copy2_2828", 673},
    {"a01copy3_2838", 741},
    {"a01copy4_2878", 1203},
    {"a01copy5_2918", 1042},
    {"a01copy6_2957", 1284},
    {"a01copy7_2999", 859},
    {"a01copy8_3042", 914},
    {"a01copy9_3081", 947},
    {"a01copy10_3123", 1675},
    {"a01copy11_3166", 610},
    {"a01copy12_3208", 2016},
    {"a01copy13_3287", 794},
    {"a01copy14_3334", 1400},
    {"a01copy15_3374", 430},
    {"a01copy16_3412", 1051},
    {"a01copy17_3452", 1183},
    {"a01copy18_3495", 640},
    {"a01copy19_3533", 666},
    {"a01copy20_3577", 338},
    {"a01copy21_3616", 618},
    {"a01copy22_3655", 598},
    {"a01copy23_3694", 1018},
    {"a01copy24_3738", 632},
    {"a01copy25_3777", 905},
    {"a01copy26_3816", 879},
    {"a01copy27_3860", 644},
    {"a01copy28_3933", 912},
    {"a01copy29_3973", 577},
    {"a01copy30_4012", 847},
    {"a01copy31_4053", 613},
    {"a01copy32_4092", 800},
    {"a01copy33_4124", 255},
    {"a01copy34_4187", 867},
    {"a01copy35_4225", 462},
    {"a01copy36_4258", 1223},
    {"a01copy37_4289", 608},
    {"a01copy38_4326", 721},
    {"a01copy39_4364", 986},
    {"a01copy40_4403", 688},
    {"a01copy41_4441", 679},
    {"a01copy42_4479", 510},
    {"a01copy43_4523", 603},
    {"a01copy44_4563", 385},
    {"a01copy45_4601", 822},
    {"a01copy46_4639", 517},
    {"a01copy47_4681", 270},
    {"a01copy48_5008", 514},
}};

}  // namespace

// The span points into a constexpr array at namespace scope, so it stays valid for the whole run.
// The array size is written out: a row removed without lowering 50 would leave an entry with an
// empty symbol and end frame 0.
std::span<const NarrationRow> narrationRows() { return kNarrationRows; }

}  // namespace huruf
