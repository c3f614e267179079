// A board's pages: which instance names each page holds, by the table, and a pages clip
// inside a small inline board that shows one page of its entries at a time, its arrows
// turning the pages.

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/board_pages.h"
#include "activity_pack.h"
#include "support/script_session.h"

namespace huruf::test {
namespace {

const PagesRow& yesNoPages() {
    for (const PagesRow& row : pagesRows())
        if (row.symbol == "YesNoPages") return row;
    throw std::runtime_error("no YesNoPages row");
}

TEST(BoardPages, EachPageHoldsItsEntriesNames) {
    constexpr std::array<PageName, 1> kPadded{{{"b", 3}}};
    const PagesRow uneven{"Uneven", 5, 2, kPadded};
    const struct {
        const PagesRow& row;
        int page;
        std::vector<std::string> first, last;  // the first and the last three names, empty for none
        std::size_t count;
    } cases[] = {
        {yesNoPages(), 1, {"no1", "yes1", "aa01"}, {"no14", "yes14", "aa14"}, 42},
        {yesNoPages(), 2, {"no15", "yes15", "aa15"}, {"no28", "yes28", "aa28"}, 42},
        {yesNoPages(), 0, {}, {}, 0},
        {yesNoPages(), 3, {}, {}, 0},
        {uneven, 3, {"b005"}, {"b005"}, 1},
    };
    EXPECT_EQ(pageCount(yesNoPages()), 2);
    EXPECT_EQ(pageCount(uneven), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row.symbol) + " page " + std::to_string(c.page));
        const std::vector<std::string> names = namesOnPage(c.row, c.page);
        ASSERT_EQ(names.size(), c.count);
        if (names.empty()) continue;
        EXPECT_EQ(std::vector(names.begin(), names.begin() + c.first.size()), c.first);
        EXPECT_EQ(std::vector(names.end() - c.last.size(), names.end()), c.last);
    }
}

// A board holding the yes-no board's 84 entry instances and the pages clip, which has its
// `next` arrow on frame 1 and its `previous` arrow on frame 2.
std::string pagedBoardPack() {
    std::string entries;
    for (int page = 1; page <= 2; ++page)
        for (const std::string& name : namesOnPage(yesNoPages(), page))
            entries += R"({"symbol": "Key", "name": ")" + name + R"("},)";
    return activityPack(R"("YesNoPages": {"frames": 2, "layers": [[
                              {"symbol": "Key", "name": "next", "frames": [1, 1]},
                              {"symbol": "Key", "name": "previous", "frames": [2, 2], "x": 60}]]},
                           "Board": {"layers": [[)" + entries +
                            R"({"symbol": "YesNoPages", "name": "pages", "y": 100}]]})",
                        R"({"symbol": "Board", "name": "board"})");
}

TEST(BoardPages, ShowsOnePageOfTheBoardsEntriesAtATime) {
    ScriptSession s(pagedBoardPack(), activityRegistry());
    s.run("tick 2");
    auto expectPage = [&](int shown) {
        SCOPED_TRACE("page " + std::to_string(shown));
        EXPECT_EQ(s.get("board/pages")["frame"], shown);
        for (int page = 1; page <= 2; ++page)
            for (const std::string& name : namesOnPage(yesNoPages(), page))
                EXPECT_EQ(s.get("board/" + name)["visible"], page == shown) << name;
    };
    expectPage(1);
    s.run("click board/pages/next\ntick 2");
    expectPage(2);
    EXPECT_FALSE(s.tryRun("click board/pages/next")) << "no page after the last";
    s.run("click board/pages/previous\ntick 2");
    expectPage(1);
    // Twice there and back: each arrow holds one handler.
    s.run("click board/pages/next\ntick 1\nclick board/pages/previous\ntick 1\nclick board/pages/next\ntick 1");
    expectPage(2);
}

}  // namespace
}  // namespace huruf::test
