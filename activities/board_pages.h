#pragma once
// `BoardPages`: a clip of our own placed inside a board whose entries do not all fit on one
// screen at a fingertip's size. Its frame N is page N of the board. Each frame stops the
// clip, binds its arrows and shows the board's entries of that page, hiding those of the
// other pages (an invisible instance is neither drawn nor tapped). `next` (at the left,
// where a line of Arabic goes on) shows the next page, `previous` the one before. The pages
// clip stands on every frame its board's entries stand on, so a tap that takes the board
// through its frame 1 and back keeps the page shown.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/behaviour.h"

namespace huruf {

// An instance name of each entry: the prefix, then the entry's number padded with zeros
// to `digits` digits.
struct PageName {
    std::string_view prefix;
    int digits = 1;
};

// One pages clip: its symbol, the board's entries numbered from 1, how many a page shows,
// and the instance names of each entry (a name the board does not hold is skipped).
struct PagesRow {
    std::string_view symbol;
    int entries = 0;
    int perPage = 1;
    std::span<const PageName> names;
};

// The board's instance names on page `page` (1 = the first), in entry order.
std::vector<std::string> namesOnPage(const PagesRow& row, int page);
int pageCount(const PagesRow& row);

class BoardPages : public ClipBehaviour {
public:
    explicit BoardPages(const PagesRow& row) : m_row(row) {}
    void frameAction(Clip& self, int frame) override;
    // "page": the page shown, for tools that tell one page from another.
    std::optional<std::int32_t> field(std::string_view name) const override;

    static constexpr std::string_view kNext = "next";
    static constexpr std::string_view kPrevious = "previous";

private:
    void showPage(Clip& self, int page);

    const PagesRow& m_row;
    int m_page = 0;
};

std::span<const PagesRow> pagesRows();

}  // namespace huruf
