// The default pack: every drill, board and activity clip stands on a screen that the main
// menu reaches, with each of its buttons and tap targets placed where it is bound, and the
// activities answer taps on their drawings.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "activities/board_catalogue.h"
#include "activities/colouring_page.h"
#include "activities/drag_piece.h"
#include "activities/letter_clip.h"
#include "activities/replay_clip.h"
#include "activity_pack.h"
#include "drills/drill_clip.h"
#include "drills/yes_no_board.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// "Scene 1" frames that the menu's buttons show, and those that the frame buttons on its
// sub-screens show (7, 24, and 25 and 26 through 27 and 28).
std::vector<int> screensReachedFromTheMenu() {
    // Frames 7, 24, 25 and 26 are seeded here, so the loop below leaves out 7. The result holds
    // each frame from 2 to 26 once, and frame 1 is not among them.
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
            if (item.placement() && item.frames().covers(first + n - 1) && reached.insert(item.placement()->symbol->name).second)
                todo.push_back(item.placement()->symbol);
    // Clips nested in those (a board's entry frames host drills and smaller boards).
    while (!todo.empty()) {
        const Symbol* symbol = todo.back();
        todo.pop_back();
        for (const Item& item : symbol->items)
            if (item.placement() && reached.insert(item.placement()->symbol->name).second) todo.push_back(item.placement()->symbol);
    }
    return reached;
}

bool placedOn(const Symbol& symbol, const std::string& name, int frame) {
    for (const Item& item : symbol.items)
        if (item.placement() && item.placement()->name == name && item.frames().covers(frame)) return true;
    return false;
}

// Each name must stand on every frame from 1 to `through`, as the one instance bound there.
void expectPlacedThrough(const Symbol& symbol, const std::vector<std::string>& names, int through) {
    // Every missing name and frame pair is reported separately, because EXPECT_TRUE does not stop
    // the loops. The last frame is included.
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
    // The total is one yes/no board plus the drill and board rows. Without this check, a row lost
    // from either table would only shorten the loop below and the test would still pass.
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
    // Every entry stands with both its answers, those of later pages hidden.
    for (int frame : {1, YesNoBoard::kBoardFrame}) EXPECT_TRUE(placedOn(*yesNo, "buu", frame));
    for (int k = 1; k <= YesNoBoard::kEntries; ++k)
        for (const std::string& name : {"no" + std::to_string(k), "yes" + std::to_string(k)})
            for (int frame : {1, YesNoBoard::kBoardFrame}) EXPECT_TRUE(placedOn(*yesNo, name, frame)) << name;

    for (const BoardRow& row : boardCatalogue()) {
        const Symbol* board = pack->symbol(std::string(row.symbol));
        ASSERT_NE(board, nullptr) << row.symbol;
        std::vector<std::string> buttons;
        for (const BoardEntry& entry : boardEntries(row)) {
            buttons.push_back(entry.button);
            EXPECT_LE(entry.jump.frame, board->frames) << row.symbol << ": " << entry.button;
        }
        expectPlacedThrough(*board, buttons, row.idleFrame);
    }
}

const Item* placementOn(const Symbol& symbol, const std::string& name, int frame) {
    for (const Item& item : symbol.items)
        if (item.placement() && item.placement()->name == name && item.frames().covers(frame)) return &item;
    return nullptr;
}

TEST(ActivitiesInDefaultPack, EveryActivityClipStandsOnAScreenTheMenuReaches) {
    const auto pack = defaultPack();
    const auto reached = symbolsReachedFromTheMenu(*pack);
    std::vector<std::string> ours = {std::string(ColouringPage::kSymbol), std::string(DragPiece::kSymbol)};
    for (const LetterRow& row : letterRows()) ours.emplace_back(row.symbol);
    for (const ReplayRow& row : replayRows()) ours.emplace_back(row.symbol);
    // Two single clips plus the letter and replay rows make up this total, which must be updated
    // when a row is added to either table.
    ASSERT_EQ(ours.size(), 46u);
    for (const std::string& symbol : ours) EXPECT_TRUE(reached.count(symbol)) << symbol;
}

TEST(ActivitiesInDefaultPack, EveryTapTargetStandsOnEveryFrameAsTheKindItIs) {
    const auto pack = defaultPack();
    struct Expected {
        std::string symbol;
        std::string target;
        SymbolKind kind;
        int endFrame;
    };
    std::vector<Expected> clips;
    for (const LetterRow& row : letterRows()) clips.push_back({std::string(row.symbol), "tn", SymbolKind::Button, row.endFrame});
    for (const ReplayRow& row : replayRows()) {
        const bool button = row.kind == ReplayKind::WB || row.kind == ReplayKind::S;
        clips.push_back({std::string(row.symbol), std::string(replayKind(row.kind).tapTarget),
                         button ? SymbolKind::Button : SymbolKind::Clip, row.endFrame});
    }
    for (const Expected& e : clips) {
        SCOPED_TRACE(e.symbol);
        const Symbol* clip = pack->symbol(e.symbol);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->frames, std::max(e.endFrame, 2));
        for (int frame = 1; frame <= clip->frames; ++frame) {
            const Item* target = placementOn(*clip, e.target, frame);
            ASSERT_NE(target, nullptr) << "frame " << frame;
            EXPECT_EQ(target->placement()->symbol->kind, e.kind);
        }
    }
    const Symbol* piece = pack->symbol(std::string(DragPiece::kSymbol));
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(placementOn(*piece, "a", 1), nullptr);
    EXPECT_EQ(placementOn(*piece, "a", 1)->placement()->symbol->kind, SymbolKind::Clip);

    const Symbol* page = pack->symbol(std::string(ColouringPage::kSymbol));
    ASSERT_NE(page, nullptr);
    for (const char* name : {"pallet_mc", "currentColor_mc", "color_mc"}) EXPECT_NE(placementOn(*page, name, 1), nullptr) << name;
    const Symbol& palette = *placementOn(*page, "pallet_mc", 1)->placement()->symbol;
    EXPECT_EQ(palette.name, "ColorPaint");
    for (const PaletteRow& row : paletteRows()) {
        const Item* button = placementOn(palette, std::string(row.button), 1);
        ASSERT_NE(button, nullptr) << row.button;
        EXPECT_EQ(button->placement()->symbol->kind, SymbolKind::Button) << row.button;
    }
}

// Taps at stage points, on the drawings a learner sees, reach the clips' targets.
// The colouring picture's points below are given as it stood unscaled with its top left at
// (36, 186); the page now shows it smaller, from (36, 146).
constexpr double kPictureScale = 0.84;
std::pair<double, double> pictureToStage(double x, double y) {
    return {36 + (x - 36) * kPictureScale, 146 + (y - 186) * kPictureScale};
}
std::string onPicture(double x, double y) {
    const auto [sx, sy] = pictureToStage(x, y);
    return std::to_string(sx) + " " + std::to_string(sy);
}

TEST(ActivitiesInDefaultPack, TapsOnTheDrawingsReachTheActivities) {
    ScriptSession s(defaultPack(), appRegistry());
    s.toMenu();
    const auto centre = [&](const std::string& path, double w, double h) {
        const auto j = s.get(path);
        return std::to_string(j["x"].get<double>() + w / 2) + " " + std::to_string(j["y"].get<double>() + h / 2);
    };

    // Each picture card, tapped in its middle, plays from its replay frame.
    const struct {
        std::string hub, frameButton;
        int first, last;
    } screens[] = {{"a001", "frameButton24", 1, 8}, {"a001", "frameButton27", 9, 17}, {"a002", "frameButton28", 18, 22}};
    for (const auto& screen : screens) {
        s.run("click " + screen.hub + "\nclick " + screen.frameButton + "/a\ntick 200");
        for (int n = screen.first; n <= screen.last; ++n) {
            const std::string name = (n < 10 ? "picture0" : "picture") + std::to_string(n);
            SCOPED_TRACE(name);
            const ReplayRow& row = replayRows()[std::size_t(n - 1)];
            s.run("clickat " + centre(name, 220, 230));
            EXPECT_EQ(s.get(name)["frame"], replayKind(row.kind).replayFrame);
        }
        s.run("key back");
    }

    // A letter's clip on the letter names board, tapped anywhere on its card, replays from 20.
    s.run("click b003\nclick @menue20_103/aa03\ntick 80");
    const auto board = s.get("@menue20_103");
    const double x = board["x"].get<double>() + 960 + 60, y = board["y"].get<double>() + 40 + 100;
    s.run("clickat " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(s.get("@menue20_103/@ت_194")["frame"], LetterClip::kReplayFrame);
    s.run("key back");

    // The door of the house on the colouring page, painted red.
    s.run("click b001\ntick 30\nclick colouringPage/pallet_mc/red_btn\nclickat " + onPicture(440, 560));
    EXPECT_EQ(s.get("colouringPage/color_mc/house/door/paint")["color"], nlohmann::json::parse("[0,0,0,1,255,0,0,0]"));
    s.run("key back");

    // An apple pressed, moved into the basket and released there stays in it.
    s.run("click a002\nclick frameButton7/a\ndown 1283 470\nmove 300 560\nup 300 560\nmove 900 100");
    EXPECT_EQ(s.get("apple1/a")["x"], -983);
    EXPECT_EQ(s.get("apple1/a")["y"], 90);
}

// Painting parts of the colouring page keeps what is drawn on them: the outline and knob of
// the door, the bars of a window, the sun's eyes, and the apples in front of the tree's crown.
TEST(ActivitiesInDefaultPack, PaintingAPartKeepsItsOutlineAndDetailsAsDrawn) {
    ScriptSession s(defaultPack(), appRegistry());
    s.toMenu();
    s.run("click b001\ntick 2");
    for (const auto& [swatch, x, y] : {std::tuple{"red_btn", 430, 540}, std::tuple{"green_btn", 730, 391},
                                      std::tuple{"blue_btn", 370, 500}, std::tuple{"yellow_btn", 110, 262}})
        s.run(std::string("click colouringPage/pallet_mc/") + swatch + "\nclickat " + onPicture(x, y));
    const DrawnStage drawn(s.root(), s.runtime().pack());
    const std::array<int, 3> red{255, 0, 0}, green{0, 153, 0}, blue{0, 0, 255}, yellow{255, 255, 0},
        white{255, 255, 255}, ink{0x3B, 0x2A, 0x1A};
    const struct {
        const char* what;
        int x, y;
        std::array<int, 3> colour;
    } points[] = {
        {"the door", 430, 540, red},        {"the door's knob", 462, 572, white}, {"the door's edge", 419, 540, ink},
        {"the crown", 730, 391, green},     {"an apple", 650, 360, white},        {"a window pane", 370, 500, blue},
        {"a window bar", 384, 500, ink},    {"the sun's face", 110, 262, yellow}, {"the sun's eye", 124, 270, ink},
    };
    for (const auto& point : points) {
        const auto [x, y] = pictureToStage(point.x, point.y);
        EXPECT_EQ(drawn.at(int(std::lround(x)), int(std::lround(y))), point.colour) << point.what;
    }
}

// The voices among the driver's lines: `sound start` of anything but a sound effect.
std::vector<std::string> voicesIn(const std::vector<std::string>& lines) {
    std::vector<std::string> voices;
    for (const std::string& line : lines)
        if (line.rfind("sound start ", 0) == 0 && line.rfind("sound start fx_", 0) != 0) voices.push_back(line.substr(12));
    return voices;
}

// A child who cannot read hears every question: each drill says its first question as it
// opens and each later one as the next button brings it, one voice at a time, and the yes-no
// board says its question as it appears.
TEST(DrillsAndBoardsInDefaultPack, EveryQuestionIsSaidAsItAppears) {
    const struct {
        // The menu button to its screen, the button of the screen's sub-menu that opens it
        // (none: the screen opens with it), the path to it.
        std::string symbol, screen, choice, path;
    } drills[] = {
        {"m1000000_1491", "", "d004", "@m1000000_1491/"},
        {"w20000_1757", "", "d005", "@w20000_1757/"},
        {"menue9_553", "d003", "@menue16_1478/e4001", "@menue16_1478/@menue9_553/"},
        {"menue9_713", "d003", "@menue16_1478/e4002", "@menue16_1478/@menue9_713/"},
        {"menue18_1181", "d002", "@menue8_548/e2001", "@menue8_548/@menue18_1181/"},
        {"menue29copy2_2302", "d002", "@menue8_548/e2002", "@menue8_548/@menue29copy2_2302/"},
        {YesNoBoard::kSymbol, "d002", "@menue8_548/e2003", ""},
    };
    for (const auto& drill : drills) {
        SCOPED_TRACE(drill.symbol);
        int items = 1;  // the yes-no board asks one question of all its cards
        for (const DrillRow& row : drillRows())
            if (row.symbol == drill.symbol) items = row.items;
        ScriptSession s(defaultPack(), appRegistry());
        s.toMenu();
        if (!drill.screen.empty()) s.run("click " + drill.screen + "\ntick 2");
        s.takeLines();
        s.run("click " + drill.choice + "\ntick 2");
        EXPECT_EQ(voicesIn(s.takeLines("sound ")).size(), 1u) << "question 1";
        for (int item = 2; item <= items; ++item) {
            s.run("click " + drill.path + "aaa" + std::to_string(item - 1) + "\ntick 2");
            EXPECT_EQ(voicesIn(s.takeLines("sound ")).size(), 1u) << "question " << item;
        }
    }
}

// A child reaches every entry of the yes-no board by taps alone, turning its pages with the
// arrow, and each answer shows that entry's no or yes frame. The answer takes the board
// through its frame 1 and back, and the page shown stays the same.
TEST(DrillsAndBoardsInDefaultPack, EveryYesNoEntryIsAnsweredByTaps) {
    ScriptSession s(defaultPack(), appRegistry());
    s.toMenu();
    s.run("click d002\ntick 2\nclick @menue8_548/e2003\ntick 2");
    const std::string board = "@menue8_548/@menue10_912/";
    auto shown = [&](const std::string& name) { return s.get(board + name).value("visible", false); };
    std::string firstOfPage = "no1";
    for (int k = 1; k <= YesNoBoard::kEntries; ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        const std::string number = std::to_string(k);
        if (!shown("no" + number)) {
            ASSERT_TRUE(s.tryRun("click " + board + "pages/next\ntick 2")) << "no page holds the entry";
            EXPECT_FALSE(shown(firstOfPage)) << "the page before still shows";
            firstOfPage = "no" + number;
        }
        ASSERT_TRUE(shown("no" + number) && shown("yes" + number)) << "the entry is not on the next page";
        s.run("click " + board + "no" + number + "\ntick 1");
        EXPECT_EQ(s.get("@menue8_548/@menue10_912")["frame"], YesNoBoard::noFrame(k));
        EXPECT_TRUE(shown("yes" + number)) << "the answer turned the page";
        // The last entry's yes plays on from its yes frame, out of the entries' frames.
        s.run("click " + board + "yes" + number);
        const bool last = k == YesNoBoard::kEntries;
        EXPECT_EQ(s.get("@menue8_548/@menue10_912")["frame"], last ? YesNoBoard::kLastYesRunFrom : YesNoBoard::yesFrame(k));
        if (!last) {
            EXPECT_TRUE(shown("no" + number)) << "the answer turned the page";
        }
    }
    EXPECT_NE(firstOfPage, "no1") << "every entry on one page";
}

// Every entry of the boards on pages is reached by taps, turning the pages with the arrow, and
// shows its entry: each word card of "Letters and their words" (the first letter's is a
// drawing), and each letter of the strip under the letter tree, with its apple on the same page.
TEST(DrillsAndBoardsInDefaultPack, EveryEntryOfABoardWithPagesIsTappedOnItsPage) {
    const struct {
        std::string screen, board, drawn;  // drawn: the first entry's drawing, which shows
        int first, entryFrame, openingTicks;  // the first entry tapped, the frame of entry 1
    } rows[] = {
        {"b002", "@menue17_132", "أ1", 2, 3, 2},
        {"b004", "@menue21_272", "aa01", 1, 51, 45},  // after the bird's flight
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.board);
        ScriptSession s(defaultPack(), appRegistry());
        s.toMenu();
        s.run("click " + row.screen + "\ntick " + std::to_string(row.openingTicks));
        auto shown = [&](const std::string& name) { return s.get(row.board + "/" + name).value("visible", false); };
        EXPECT_TRUE(shown(row.drawn));
        int turned = 0;
        for (int k = row.first; k <= 28; ++k) {
            const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
            SCOPED_TRACE("aaa" + number);
            if (!shown("aaa" + number)) {
                ASSERT_TRUE(s.tryRun("click " + row.board + "/pages/next\ntick 2")) << "no page holds the entry";
                ++turned;
            }
            ASSERT_TRUE(shown("aaa" + number) && shown("aa" + number));
            s.run("click " + row.board + "/aaa" + number + "\ntick 1");
            EXPECT_EQ(s.get(row.board)["frame"], k + row.entryFrame - 1);
            EXPECT_TRUE(shown("aaa" + number)) << "the tap turned the page";
        }
        EXPECT_EQ(turned, 1);
    }
}

}  // namespace
}  // namespace huruf::test
