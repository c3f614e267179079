/*
 * Builds the thirty item names once and walks them to send a scene's items back to frame 1,
 * sparing one on request.
 */
#include "lessons/lesson_instances.h"

#include <array>
#include <string>

#include "platform/runtime/clip.h"

namespace huruf {

namespace {

const std::array<std::string, kItemCount> kItemNames = [] {
    std::array<std::string, kItemCount> names;
    // Single digits are padded by hand: n = 9 gives "a09", n = 10 gives "a10".
    for (int n = 1; n <= kItemCount; ++n) names[std::size_t(n - 1)] = (n < 10 ? "a0" : "a") + std::to_string(n);
    return names;
}();

}  // namespace

// An n of 0 wraps to a huge index, so at() throws std::out_of_range for it just as it does for 31.
std::string_view itemName(int n) { return kItemNames.at(std::size_t(n - 1)); }

void rewindItems(Clip& root, std::string_view except) {
    for (int n = 1; n <= kItemCount; ++n) {
        const std::string_view name = itemName(n);
        if (name != except) root.at(name).showFrame(1);
    }
}

}  // namespace huruf
