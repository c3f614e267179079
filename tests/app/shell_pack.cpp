/*
 * Builds the JSON of a pack whose root has the frame layout the shell tests count on, with plain
 * boxes for pictures and a tone for the narration. The scene list fixes the global frame numbers,
 * the items then put named instances on those frames, and the symbol table gives each instance
 * something to show or click. Scene lengths, item frames and the root's own frame count must
 * agree, since the tests compare global numbers. The options leave out or move single parts.
 */
#include "shell_pack.h"

#include "support/test_pack.h"

#include <nlohmann/json.hpp>

namespace huruf::test {

namespace {

using nlohmann::ordered_json;

ordered_json box(int w, int h) {
    return {{"shape", "rect"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}, {"fill", "#3366CC"}};
}

// from and to are both inclusive root or clip frames. An empty name leaves the key out, so the
// instance is unnamed.
ordered_json place(const std::string& symbol, const std::string& name, int from, int to, int x = 0, int y = 0) {
    ordered_json p{{"symbol", symbol}, {"frames", {from, to}}, {"x", x}, {"y", y}};
    if (!name.empty()) p["name"] = name;
    return p;
}

}  // namespace

std::string shellPackJson(const ShellPackOptions& options) {
    ordered_json scenes = ordered_json::array();
    scenes.push_back({{"name", "Intro"}, {"frames", 63}});
    scenes.push_back({{"name", "Scene 1"}, {"frames", 28}});
    scenes.push_back({{"name", "Scene 2"}, {"frames", 5}});
    // 63 + 28 + 5 + 50 * 2 = 196, the frame count given to RootClip below. A change to one length
    // shifts the global number of every later scene.
    for (int k = 3; k <= 52; ++k) scenes.push_back({{"name", "Scene " + std::to_string(k)}, {"frames", 2}});

    ordered_json items = ordered_json::array();
    items.push_back(place("Intro", "aaaa", 1, 63));
    if (options.withMenuButtons) {
        const char* buttons[] = {"a000", "a001", "a002", "a003", "a004", "b001", "b002", "b003",
                                 "b004", "c001", "c002", "d001", "d002", "d003", "d004", "d005",
                                 "d006", "d007", "d008", "d009", "d010", "d011", "d012", "d013"};
        int i = 0;
        for (const char* b : buttons) {
            // Twelve to a row, 50 apart for boxes of 40, so no two overlap and a click meets one
            // button: d003 has i = 13 and stands at x 60, y 60.
            items.push_back(place("MenuButton", b, 64, 64, 10 + 50 * (i % 12), 10 + 50 * (i / 12)));
            ++i;
        }
    }
    items.push_back(place("Close", "button_x", 64, 64, 900, 10));
    if (options.withExitPanel) {
        ordered_json panel = place("Symbol3copy40_59", "ExitClipe", 64, 64);
        // The panel is on the menu frame from the start but hidden; tests tell that it was opened
        // by this flag turning true.
        panel["visible"] = false;
        items.push_back(panel);
    }
    items.push_back(place("Symbol119_2087", "rfb24", 65, 65, 0, 300));
    items.push_back(place("Symbol120_2088", "rfb7", 65, 65, 100, 300));
    items.push_back(place("Symbol121_2090", "rfb27", 65, 65, 200, 300));
    items.push_back(place("Symbol122_2092", "rfb28", 65, 65, 300, 300));
    items.push_back(place("SymbolWitePcopy4_69", "waitPanelS", options.adBreakRootFrame, options.adBreakRootFrame));
    items.push_back(place("Symbol118_49", "reveal", 73, 73, 400, 300));
    // One instance spans all the lessons, Scene 3 to Scene 52, so m01 exists on whichever of their
    // frames the root lands.
    items.push_back(place("Narration", "m01", 97, 196));

    ordered_json adBreak{{"frames", 50}, {"layers", {{place("Button", "a", 1, 50)}}}};
    if (options.adBreakWaitLabelFrame > 0) adBreak["labels"] = {{"EXitPanelWait", options.adBreakWaitLabelFrame}};

    const ordered_json oneButton{{"frames", 1}, {"layers", {{place("Button", "a", 1, 1)}}}};
    const ordered_json sounds{{"narration", {{"tone", {{"hz", 440}, {"seconds", 20}}}}}};
    // In the nested braces, layers is a list of layers and each layer a list of items, so a single
    // box still needs both levels.
    const ordered_json symbols{{"RootClip", {{"frames", 196}, {"scenes", scenes}, {"layers", {items}}}},
          {"Intro", {{"frames", 30}, {"layers", {{box(10, 10)}}}}},
          {"MenuButton", {{"kind", "button"}, {"up", {box(40, 40)}}}},
          {"Button", {{"kind", "button"}, {"up", {box(40, 40)}}}},
          {"Close", {{"layers", {{box(40, 40)}}}}},
          {"Symbol3copy40_59", {{"frames", 2}, {"layers", {{box(1280, 800)}}}}},
          {"Symbol119_2087", oneButton},
          {"Symbol120_2088", oneButton},
          {"Symbol121_2090", oneButton},
          {"Symbol122_2092", oneButton},
          {"Symbol118_49", {{"frames", 23}, {"layers", {{place("Button", "a", 1, 1)}}}}},
          {"SymbolWitePcopy4_69", adBreak},
          {"Narration",
           {{"frames", 40}, {"sounds", {{{"frame", 2}, {"sound", "narration"}}}}, {"layers", {{box(10, 10)}}}}}};
    return packDocument(symbols, sounds);
}

}  // namespace huruf::test
