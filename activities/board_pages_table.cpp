#include <array>

#include "activities/board_pages.h"

namespace huruf {

namespace {

// The yes-no board: fourteen entries a page, each its no and yes buttons and its card.
constexpr std::array<PageName, 3> kYesNoNames{{{"no", 1}, {"yes", 1}, {"aa", 2}}};

// Letters and their words: fifteen letters a page, each its letter card and its word card;
// the first letter's word card is the drawn `أ1`, and the other letters have no `أ`NN.
constexpr std::array<PageName, 3> kLetterWordNames{{{"aa", 2}, {"aaa", 2}, {"أ", 1}}};

// The letter tree: fourteen letters a page, each its apple and its letter in the strip under
// the tree; the first letter's leaf stands beside its apple.
constexpr std::array<PageName, 3> kLetterTreeNames{{{"aa", 2}, {"aaa", 2}, {"aabb", 2}}};

constexpr std::array<PagesRow, 3> kPages{{
    {"YesNoPages", 28, 14, kYesNoNames},
    {"LetterWordPages", 28, 15, kLetterWordNames},
    {"LetterTreePages", 28, 14, kLetterTreeNames},
}};

}  // namespace

std::span<const PagesRow> pagesRows() { return kPages; }

}  // namespace huruf
