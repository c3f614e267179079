#include "activities/board_catalogue.h"

namespace huruf {

namespace {

constexpr std::array<BoardRow, 18> kBoards{{
    {"Symbol600000_2071", 1, kSilenceViaFrame1, {letters('a', 'c', 2)}},
    {"Symbol1200000_1984", 1, kSilenceViaFrame1, {letters('a', 'e', 2)}},
    {"Symbol400000_2054", 1, kSilenceViaFrame1, {letter('b', 2), letter('a', 3), letters('c', 'f', 4)}},
    {"Symbol50000_2062", 1, kSilenceViaFrame1, {letter('c', 2), letter('b', 3), letter('a', 4), letters('d', 'f', 5)}},
    {"Symbol700000_2078", 1, kSilenceViaFrame1, {letters('a', 'h', 2)}},
    {"Symbol110000_1998", 1, kSilenceViaFrame1, {letters('a', 'i', 2)}},
    {"Symbol209_2025", 1, kSilenceViaFrame1, {letters('a', 'k', 2)}},
    {"Symbol90000_2011", 1, kSilenceViaFrame1, {letters('a', 'l', 2)}},
    {"Symbol2copy29_1729", 1, kViaFrame1, {letters('a', 'h', 2)}},
    {"menue209_1971", 1, kSilenceFirst, {letters('a', 'j', 12, "b")}},
    {"menue215_1968", 1, kSilenceFirst, {letters('a', 'l', 12)}},
    {"menue15_1177", 2, kSilenceViaFrame1, {numbered("e3", 1, 3, 3, 3)}},
    // a500 is the back button: straight to frame 1, where the board then waits.
    {"menue16_1478", 2, kSilenceFirst, {numbered("e4", 1, 2, 3, 3), numbered("a", 500, 500, 1, 3)}},
    {"menue8_548", 2, kSilenceFirst, {numbered("e2", 1, 3, 3, 3), numbered("a", 500, 500, 1, 3)}},
    // No aaa01: a drawn clip stands in its place.
    {"menue17_132", 2, kViaFrame1, {numbered("aa", 1, 28, 3), numbered("aaa", 2, 28, 4)}},
    {"menue20_103", 2, kViaFrame1, {numbered("aa", 1, 28, 3)}},
    {"menue19_1147", 2, kViaFrame1,
     {withSteps(numbered("na", 1, 8, 3), kSilenceAroundViaFrame1), numbered("na", 9, 9, 11), numbered("nsa", 1, 9, 3)}},
    // aa01 is a drawn clip here; aabb01 is the button beside aaa01.
    {"menue21_272", 40, kSilenceViaFrame1, {numbered("aaa", 1, 28, 51), numbered("aabb", 1, 1, 51), numbered("aa", 2, 28, 52)}},
}};

}  // namespace

std::span<const BoardRow> boardCatalogue() { return kBoards; }

}  // namespace huruf
