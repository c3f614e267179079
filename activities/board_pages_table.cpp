#include <array>

#include "activities/board_pages.h"

namespace huruf {

namespace {

// The yes-no board: fourteen entries a page, each its no and yes buttons and its card.
constexpr std::array<PageName, 3> kYesNoNames{{{"no", 1}, {"yes", 1}, {"aa", 2}}};

constexpr std::array<PagesRow, 1> kPages{{
    {"YesNoPages", 28, 14, kYesNoNames},
}};

}  // namespace

std::span<const PagesRow> pagesRows() { return kPages; }

}  // namespace huruf
