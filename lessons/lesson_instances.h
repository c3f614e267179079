#pragma once
// The root instances of a lesson scene that the lesson clips address by name, and the
// step that sends the items back to their idle frame.

#include <string_view>

namespace huruf {

class Clip;

inline constexpr std::string_view kNarration = "m01";
inline constexpr std::string_view kToggle = "x1";
inline constexpr int kItemCount = 30;

// "a01" .. "a30" for n = 1 .. 30.
std::string_view itemName(int n);

// Shows frame 1 on each of the root's a01..a30 in ascending order, leaving `except` alone;
// items the scene does not hold are skipped.
void rewindItems(Clip& root, std::string_view except = {});

}  // namespace huruf
