/*
 * Writes the JSON of a test pack with a fixed scene layout, filled with the lessons a test asks
 * for. Symbols, sounds and root placements gather in three JSON values while lessonPackJson goes
 * through the options; RootClip and packDocument join them at the end. End frames and instance
 * names come from the lesson tables, so a narration or item class unknown there throws
 * std::invalid_argument instead of giving an incomplete pack.
 */
#include "lesson_pack.h"

#include <algorithm>

#include "lessons/narration_clip.h"
#include "lessons/scene_jump_button.h"
#include "lessons/tap_item_clip.h"
#include "support/test_pack.h"

namespace huruf::test {

namespace {

using nlohmann::ordered_json;

// The scene lengths below have to add up to the last frame: 63 + 28 + 5 + 50 * 2 = 196. The menu
// is the frame after the intro's 63.
constexpr int kMenuFrame = 64;
constexpr int kLastFrame = 196;

ordered_json box(int w, int h) {
    return {{"shape", "rect"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}, {"fill", "#3366CC"}};
}

ordered_json tone(double seconds) { return {{"tone", {{"hz", 440}, {"seconds", seconds}}}}; }

const TapItemRow& itemRow(const std::string& symbol) {
    const auto rows = tapItemRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const TapItemRow& r) { return r.symbol == symbol; });
    if (it == rows.end()) throw std::invalid_argument("no item class " + symbol);
    return *it;
}

int endFrameOf(const std::string& symbol) {
    for (const NarrationRow& row : narrationRows())
        if (row.symbol == symbol) return row.endFrame;
    throw std::invalid_argument("no narration class " + symbol);
}

}  // namespace

// Both frames are inclusive, so equal values give a single frame; an empty name leaves the
// instance unnamed.
ordered_json placement(const std::string& symbol, const std::string& name, int from, int to) {
    ordered_json p{{"symbol", symbol}, {"frames", {from, to}}};
    if (!name.empty()) p["name"] = name;
    return p;
}

std::string lessonPackJson(const LessonPackOptions& options) {
    ordered_json scenes = ordered_json::array();
    scenes.push_back({{"name", "Intro"}, {"frames", 63}});
    scenes.push_back({{"name", "Scene 1"}, {"frames", 28}});
    scenes.push_back({{"name", "Scene 2"}, {"frames", 5}});
    for (int k = 3; k <= 52; ++k) scenes.push_back({{"name", "Scene " + std::to_string(k)}, {"frames", 2}});

    ordered_json symbols{
        {"Button", {{"kind", "button"}, {"up", {box(40, 40)}}}},
        {"Face", {{"layers", {{box(40, 40)}}}}},
        {"Probe", ordered_json::object()},
        {"Tracer", ordered_json::object()},
        {"Symbol11_2659",
         {{"frames", 2}, {"layers", {{placement("Button", "b", 1, 2)}, {placement("Button", "a", 1, 1)}}}}},
    };
    // Two one-frame placements, not one that spans both, so that a new Tracer is created on each
    // frame and writes its line there.
    if (options.trace)
        symbols["Symbol11_2659"]["layers"].push_back({placement("Tracer", "", 1, 1), placement("Tracer", "", 2, 2)});
    ordered_json sounds{{"narr", tone(12)}};

    ordered_json root = ordered_json::array();
    for (int frame = kMenuFrame; frame <= kLastFrame; ++frame) root.push_back(placement("Probe", "", frame, frame));
    for (const SceneJumpRow& row : sceneJumpRows()) {
        const std::string symbol(row.symbol);
        symbols[symbol] = {{"layers", {{placement("Button", "a", 1, 1)}}}};
        root.push_back(placement(symbol, "", kMenuFrame, kLastFrame));
    }
    for (const LessonScene& lesson : options.lessons) {
        const int first = lessonFrame(lesson.scene, 1), second = first + 1;
        if (!lesson.narration.empty()) {
            // An end frame of 255, for example, gives 260 frames, which leaves room to see the
            // narration play on before it wraps.
            const int frames = endFrameOf(lesson.narration) + kNarrationTail;
            symbols[lesson.narration] = {{"frames", frames}, {"sounds", {{{"frame", 2}, {"sound", "narr"}}}}};
            if (options.trace)
                symbols[lesson.narration]["layers"] = {{placement("Tracer", "", 1, 1), placement("Tracer", "", 2, 2)}};
            root.push_back(placement(lesson.narration, "m01", first, second));
        }
        if (lesson.toggle) root.push_back(placement("Symbol11_2659", "x1", first, second));
        for (const std::string& item : lesson.items) {
            const TapItemRow& row = itemRow(item);
            const std::string instance(row.instance), sound = "item" + instance;
            const char* target = row.target == TouchTarget::Button ? "Button" : "Face";
            // Assigned whole, so an item used by several lessons is defined afresh with the same
            // content and does not collect extra Tracer layers.
            symbols[item] = {{"frames", kItemFrames},
                             {"sounds", {{{"frame", 2}, {"sound", sound}}}},
                             {"layers", {{placement(target, "a", 1, kItemFrames)}}}};
            if (options.trace) symbols[item]["layers"].push_back({placement("Tracer", "", 1, 1)});
            sounds[sound] = tone(0.5);
            root.push_back(placement(item, instance, first, second));
        }
    }
    for (const auto& item : options.rootItems) root.push_back(item);
    // The test's symbols replace generated ones of the same name, except RootClip, which is
    // written after them.
    for (const auto& [name, symbol] : options.symbols.items()) symbols[name] = symbol;

    symbols["RootClip"] = {{"frames", kLastFrame}, {"scenes", scenes}, {"layers", {root}}};
    return packDocument(symbols, sounds);
}

}  // namespace huruf::test
