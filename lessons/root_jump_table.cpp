#include "lessons/root_jump_clip.h"

#include <array>

namespace huruf {

namespace {

// Class and its target: frames 101, 103, 105, 107 of "Scene 1" are frame 2 of "Scene 36"
// to "Scene 39".
constexpr std::array<RootJumpRow, 4> kRootJumpRows{{
    {"Symbol90___2664", 101},
    {"Symbol90__2_3285", 103},
    {"Symbol90__3_3900", 105},
    {"Symbol90__4_4488", 107},
}};

}  // namespace

std::span<const RootJumpRow> rootJumpRows() { return kRootJumpRows; }

}  // namespace huruf
