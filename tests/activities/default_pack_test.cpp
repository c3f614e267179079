// The default pack: every drill, the yes-no board and every board stands on a screen that
// the main menu reaches, with each of its buttons placed where it is bound.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "activities/board_catalogue.h"
#include "drills/drill_clip.h"
#include "drills/yes_no_board.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// "Scene 1" frames that the menu's buttons show, and those that the frame buttons on its
// sub-screens show (7, 24, and 25 and 26 through 27 and 28).
std::vector<int> screensReachedFromTheMenu() {
    std::vector<int> frames = {7, 24, 25, 26};
    for (int n = 2; n <= 23; ++n)
        if (n != 7) frames.push_back(n);
    return frames;
}

std::set<std::string> symbolsReachedFromTheMenu(const ContentPack& pack) {
    const Symbol& root = pack.rootSymbol();
    int first = 0;
    for (const Scene& scene : root.scenes)
        if (scene.name == "Scene 1") first = scene.first;
    std::set<std::string> reached;
    std::vector<const Symbol*> todo;
    for (int n : screensReachedFromTheMenu())
        for (const Item& item : root.items)
            if (item.placement && item.frames().covers(first + n - 1) && reached.insert(item.placement->symbol->name).second)
                todo.push_back(item.placement->symbol);
    // Clips nested in those (a board's entry frames host drills and smaller boards).
    while (!todo.empty()) {
        const Symbol* symbol = todo.back();
        todo.pop_back();
        for (const Item& item : symbol->items)
            if (item.placement && reached.insert(item.placement->symbol->name).second) todo.push_back(item.placement->symbol);
    }
    return reached;
}

bool placedOn(const Symbol& symbol, const std::string& name, int frame) {
    for (const Item& item : symbol.items)
        if (item.placement && item.placement->name == name && item.frames().covers(frame)) return true;
    return false;
}

// Each name must stand on every frame from 1 to `through`, as the one instance bound there.
void expectPlacedThrough(const Symbol& symbol, const std::vector<std::string>& names, int through) {
    for (const std::string& name : names)
        for (int frame = 1; frame <= through; ++frame)
            EXPECT_TRUE(placedOn(symbol, name, frame)) << symbol.name << ": " << name << " on frame " << frame;
}

TEST(DrillsAndBoardsInDefaultPack, EveryDrillAndBoardStandsOnAScreenTheMenuReaches) {
    const auto pack = defaultPack();
    const auto reached = symbolsReachedFromTheMenu(*pack);
    std::vector<std::string> ours = {YesNoBoard::kSymbol};
    for (const DrillRow& row : drillRows()) ours.emplace_back(row.symbol);
    for (const BoardRow& row : boardCatalogue()) ours.emplace_back(row.symbol);
    ASSERT_EQ(ours.size(), 25u);
    for (const std::string& symbol : ours) EXPECT_TRUE(reached.count(symbol)) << symbol;
}

TEST(DrillsAndBoardsInDefaultPack, EveryButtonStandsWhereItIsBound) {
    const auto pack = defaultPack();
    for (const DrillRow& row : drillRows()) {
        const Symbol* drill = pack->symbol(std::string(row.symbol));
        ASSERT_NE(drill, nullptr) << row.symbol;
        EXPECT_EQ(drill->frames, row.stopFrame);
        std::vector<std::string> names = {"buu"};
        for (int k = 1; k <= row.nextButtons; ++k) names.push_back("aaa" + std::to_string(k));
        for (const DrillButton& answer : drillAnswerButtons(row)) names.push_back(answer.name);
        expectPlacedThrough(*drill, names, 2);
    }

    const Symbol* yesNo = pack->symbol(YesNoBoard::kSymbol);
    ASSERT_NE(yesNo, nullptr);
    EXPECT_EQ(yesNo->frames, YesNoBoard::kStopFrame);
    std::vector<std::string> names = {"buu"};
    for (int k = 1; k <= YesNoBoard::kEntries; ++k) {
        names.push_back("no" + std::to_string(k));
        names.push_back("yes" + std::to_string(k));
    }
    for (const std::string& name : names)
        for (int frame : {1, YesNoBoard::kBoardFrame}) EXPECT_TRUE(placedOn(*yesNo, name, frame)) << name;

    for (const BoardRow& row : boardCatalogue()) {
        const Symbol* board = pack->symbol(std::string(row.symbol));
        ASSERT_NE(board, nullptr) << row.symbol;
        std::vector<std::string> buttons;
        for (const BoardEntry& entry : boardEntries(row)) {
            buttons.push_back(entry.button);
            EXPECT_LE(entry.frame, board->frames) << row.symbol << ": " << entry.button;
        }
        expectPlacedThrough(*board, buttons, row.idleFrame);
    }
}

}  // namespace
}  // namespace huruf::test
