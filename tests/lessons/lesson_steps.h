#pragma once
// Script steps shared by the lesson tests, on packs from lessonPackJson().

#include <string>

namespace huruf::test {

// Jump buttons by their target.
inline const std::string kToScene3 = "Symbol17copy35_2435";
inline const std::string kToScene4 = "Symbol17copy36_2437";
inline const std::string kToScene5 = "Symbol17copy9_2439";
inline const std::string kHome = "Symbol17copy43_2484";
inline const std::string kToIndexPage1 = "Symbol17copy38_2547";

// Clicks a jump button's `a`.
inline std::string clickJump(const std::string& symbol) { return "click @" + symbol + "/a"; }

// Enters a lesson by its jump button and lets the root play on to the lesson's second
// frame, where the narration starts from its frame 2.
inline std::string enterLesson(const std::string& jumpButton) { return clickJump(jumpButton) + "\ntick 1"; }

}  // namespace huruf::test
