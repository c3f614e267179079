// The host layer as every host uses it: key names, the test cards taking the pointer and the
// keys, one display list a frame, and module tables checked when loaded.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/host/key_names.h"
#include "platform/modules/module_loader.h"
#include "test_host.h"

namespace huruf::test {
namespace {

using Lines = std::vector<std::string>;

TEST(HostKeyNames, EachHostsNamesMeanTheAppsKeys) {
    const struct {
        const char* hostName;
        Key key;
        const char* appName;
    } rows[] = {
        {"Escape", Key::Back, "back"},       {"Backspace", Key::Back, "back"},    {"AC Back", Key::Back, "back"},
        {"BrowserBack", Key::Back, "back"},  {"Menu", Key::Menu, "menu"},         {"Application", Key::Menu, "menu"},
        {"ContextMenu", Key::Menu, "menu"},  {"F1", Key::Menu, "menu"},           {"Return", Key::Other, "enter"},
        {"Enter", Key::Other, "enter"},      {"Keypad Enter", Key::Other, "enter"}, {"A", Key::Other, "a"},
        {"Page Down", Key::Other, "page-down"}, {"", Key::Other, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hostName);
        const AppKey key = appKeyNamed(row.hostName);
        EXPECT_EQ(key.key, row.key);
        EXPECT_EQ(key.name, row.appName);
    }
}

// A button `b` at (50, 50) whose click and the keys are logged; the stage is 200 x 200.
const std::string kPack = packText(R"(
    "RootClip": {"layers": [[{"symbol": "Btn", "name": "b", "x": 50, "y": 50}]]},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 100, "height": 150, "fill": "#FF0000"}]})");

struct Host : TestHost {
    Host() : TestHost(kPack, false) {}
};

TEST(HostAdCards, TheCardsTakeThePointerAndKeysBeforeTheApp) {
    Host h;
    h.tap(100, 100);
    h.host->keyDown(appKeyNamed("A"));
    EXPECT_EQ(h.take(), (Lines{"click", "key a"}));

    // The banner: a press on it reaches nothing beneath; the rest of the stage is the app's.
    bool handed = false;
    h.host->ads().createBannerView([&](std::shared_ptr<BannerView> banner) {
        banner->show();
        handed = true;
    });
    ASSERT_TRUE(handed);
    const StageBox banner = h.host->cards().bannerBox();
    ASSERT_TRUE(banner.contains(100, 190));
    h.tap(100, 190);
    h.tap(100, 100);
    EXPECT_EQ(h.take(), (Lines{"click"}));
    EXPECT_EQ(h.host->frame().overlay.bounds, banner);

    // The interstitial: every touch and key is the card's; the back key or its close button
    // dismiss it.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        h.host->advanceTo(h.clock.nowUs() + 61'000'000);  // the SDK keeps a minute between two
        auto ad = h.host->ads().createInterstitial();
        ad->load({});
        h.host->runtime().tick();
        h.host->runtime().dispatch([&] { ad->show(); });
        h.host->runtime().tick();
        h.take();
        h.tap(100, 100);
        h.host->keyDown(appKeyNamed("A"));
        EXPECT_EQ(h.take(), Lines{});
        const FrameView frame = h.host->frame();
        EXPECT_EQ(frame.overlay.bounds, (StageBox{0, 0, 200, 200}));
        EXPECT_EQ(frame.buttons.over, nullptr) << "the card hides the stage from the pointer";
        const StageBox close = h.host->cards().closeBox();
        if (byKey) {
            h.host->keyDown(appKeyNamed("Escape"));
        } else {
            h.host->pointer(PointerPhase::Move, close.x + 1, close.y + 1);
            EXPECT_TRUE(h.host->frame().handCursor);
            h.tap(close.x + 1, close.y + 1);
        }
        EXPECT_EQ(h.take(), Lines{"ad interstitial dismissed"});
        EXPECT_NE(h.host->ads().interstitialState(), "showing");
        EXPECT_FALSE(h.host->runtime().hasQuit()) << "the back key closed the card only";
    }
}

TEST(HostFrame, OneDisplayListServesAFrameAndFollowsEveryChange) {
    Host h;
    const DisplayList* list = h.host->frame().list;
    const DisplayList& again = h.host->runtime().stageList();
    EXPECT_EQ(&again, list);
    // The pointer over the button: hovered in the frame and hit by the press, from one list.
    h.host->pointer(PointerPhase::Move, 100, 100);
    const FrameView over = h.host->frame();
    ASSERT_NE(over.buttons.over, nullptr);
    EXPECT_TRUE(over.handCursor);
    // A handler that hides the button: the next hit test must not find it where it was.
    DisplayObject* button = h.host->runtime().root().child("b");
    button->bind(EventType::Click, "hide", [button](Event&) { button->setVisible(false); });
    h.tap(100, 100);
    h.tap(100, 100);
    EXPECT_EQ(h.take(), (Lines{"click"}));
    EXPECT_EQ(h.host->frame().buttons.over, nullptr);
    EXPECT_FALSE(h.host->frame().handCursor);
}

TEST(HostPointer, EveryPhaseReachesThePointersFollowersAndACancelEndsThePress) {
    Host h;
    Runtime& app = h.host->runtime();
    for (auto [type, what] : {std::pair{EventType::PointerDown, "down"}, std::pair{EventType::PointerMove, "move"},
                              std::pair{EventType::PointerUp, "up"}, std::pair{EventType::PointerCancel, "cancel"}})
        app.pointerMotion().bind(type, "follow", [&h, what](Event& e) {
            h.lines.push_back(std::string(what) + " " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
        });
    h.host->pointer(PointerPhase::Down, 10, 20);
    h.host->pointer(PointerPhase::Move, 11, 22);
    h.host->pointer(PointerPhase::Move, 13, 25);
    h.host->pointer(PointerPhase::Cancel, -1, -1);
    EXPECT_EQ(h.take(), (Lines{"down 10,20", "move 11,22", "move 13,25", "cancel 13,25"}));
    h.tap(100, 100);
    EXPECT_EQ(h.take(), (Lines{"down 100,100", "up 100,100", "click"}));
}

struct Table {
    static constexpr const char* kName = "table";
    static constexpr std::uint32_t kVersion = 3;
    ModuleInfo info = moduleInfoOf<Table>();
    int (*call)();
};

TEST(HostModules, ATableIsUsedOnlyWhenItIsTheOneExpected) {
    const ModuleInfo expected = moduleInfoOf<Table>();
    const struct {
        const char* name;
        ModuleInfo info;
        const char* problem;
    } rows[] = {
        {"the same", expected, ""},
        {"another loader", {kModuleLoaderVersion + 1, "table", 3, sizeof(Table)}, "it is for module loader"},
        {"another module", {kModuleLoaderVersion, "render", 3, sizeof(Table)}, "it is the module \"render\""},
        {"another version", {kModuleLoaderVersion, "table", 2, sizeof(Table)}, "it is version 2"},
        {"another size", {kModuleLoaderVersion, "table", 3, sizeof(Table) + 8}, "it is version 3"},
        {"no name", {kModuleLoaderVersion, nullptr, 3, sizeof(Table)}, "it is the module \"\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string problem = moduleMismatch(row.info, expected);
        EXPECT_EQ(problem.substr(0, std::string(row.problem).size()), row.problem) << problem;
        EXPECT_EQ(problem.empty(), std::string(row.problem).empty());
    }
    // A table provided under its name is found, checked, and is the same table.
    static const Table provided{.call = [] { return 7; }};
    provideModule(provided);
    std::string problem;
    const Table* got = loadModuleAs<Table>(problem);
    ASSERT_EQ(got, &provided) << problem;
    EXPECT_EQ(got->call(), 7);
}

}  // namespace
}  // namespace huruf::test
