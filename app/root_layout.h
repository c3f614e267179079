#pragma once
// Global frame numbers of the root's scenes.

namespace huruf::root_layout {

constexpr int kStartUp = 1;
constexpr int kIntroAnimationStart = 3;
constexpr int kMenuFrame = 64;             // "Scene 1" frame 1
constexpr int kScene1First = 64;
constexpr int kScene2First = 92;           // entry frame; 93..96 are the index pages
constexpr int kScene2Last = 96;
constexpr int kFirstLessonFrame = 97;      // "Scene 3" frame 1; each lesson has two frames
constexpr int kLastLessonFrame = 196;

constexpr const char* kMenuScene = "Scene 1";
constexpr const char* kIndexScene = "Scene 2";

// "Scene 1" frame n as a global frame.
constexpr int scene1(int n) { return kScene1First + n - 1; }

}  // namespace huruf::root_layout
