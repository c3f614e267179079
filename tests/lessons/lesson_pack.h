#pragma once
// A pack with the root's full layout (RootClip, 196 frames in 53 scenes) for the lesson
// player: the lesson scenes that a test asks for, every jump button on every frame from the
// menu on, and a Probe on each frame from the menu on, so the log shows where the root
// arrives.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace huruf::test {

struct LessonScene {
    int scene = 3;                              // "Scene 3" .. "Scene 52"
    std::string narration = "a01copy33_4124";   // m01's class; empty: no m01
    bool toggle = true;                         // x1
    std::vector<std::string> items;             // item classes, each under its own instance
};

// Scene k with a narration, x1 and the given items.
inline LessonScene lessonScene(int scene, std::vector<std::string> items = {}) {
    LessonScene lesson;
    lesson.scene = scene;
    lesson.items = std::move(items);
    return lesson;
}

struct LessonPackOptions {
    std::vector<LessonScene> lessons;
    // A Tracer on frames 1 and 2 of each narration and of the toggle, and on frame 1 of each
    // item, so the log shows the order in which a handler moves them.
    bool trace = false;
    // More placements on the root, and the symbols they need.
    std::vector<nlohmann::ordered_json> rootItems;
    nlohmann::ordered_json symbols = nlohmann::ordered_json::object();
};

// Narrations sound "narr" (12 s) from frame 2 and run five frames past their end frame; an item
// runs kItemFrames frames and sounds "item" + its instance name from frame 2.
inline constexpr int kItemFrames = 20;
inline constexpr int kNarrationTail = 5;

std::string lessonPackJson(const LessonPackOptions& options);

// A placement item for rootItems.
nlohmann::ordered_json placement(const std::string& symbol, const std::string& name, int from, int to);

// Global frame of frame n of scene k (k = 3..52).
inline int lessonFrame(int k, int n) { return 97 + 2 * (k - 3) + n - 1; }

}  // namespace huruf::test
