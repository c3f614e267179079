/*
 * Builds the JSON pack, the behaviours and the drawn picture that the activity tests share. A test
 * passes its own symbols and placements to activityPack, runs the result with activityRegistry,
 * and may read pixels through DrawnStage, which draws once when made and does not follow later
 * changes.
 */
#include "activity_pack.h"

#include <cstdint>
#include <cstring>

#include "platform/runtime/clip.h"
#include "platform/runtime/display_list.h"
#include "support/test_pack.h"

namespace huruf::test {

// The text of `symbols` comes after a comma and closes the object, so it needs at least one entry
// and no comma at its end; `placements` may be empty.
std::string activityPack(const std::string& symbols, const std::string& placements) {
    const std::string square = R"([{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#336699"}])";
    return R"({"format": 1, "stage": {"width": 800, "height": 600, "fps": 24, "background": "#FFFFFF"},
      "root": "HoldRoot",
      "sounds": {"beep": {"tone": {"hz": 440, "seconds": 0.2}}, "chime": {"tone": {"hz": 880, "seconds": 0.2}}},
      "symbols": {
        "HoldRoot": {"frames": 2, "layers": [[)" + placements + R"(]]},
        "Box": {"layers": [)" + square + R"(]},
        "Key": {"kind": "button", "up": )" + square + R"(},
        )" + symbols + "}}";
}

const BehaviourRegistry& activityRegistry() {
    static const BehaviourRegistry registry = [] {
        BehaviourRegistry r = appRegistry();
        auto stop = [](Clip& self) { self.stop(); };
        addLambdas(r, "HoldRoot", {{1, stop}, {2, stop}});
        return r;
    }();
    return registry;
}

DrawnStage::DrawnStage(Clip& root, const ContentPack& pack) : m_renderer(pack) {
    DisplayList list;
    list.build(root);
    m_renderer.draw(list);
}

std::array<int, 3> DrawnStage::at(int x, int y) const {
    std::uint32_t word = 0;
    // A pixel is one 32-bit word with red in bits 16 to 23: #336699 reads back as 51, 102, 153.
    std::memcpy(&word, m_renderer.pixels() + std::size_t(y) * m_renderer.stride() + std::size_t(x) * 4, 4);
    return {int((word >> 16) & 0xFF), int((word >> 8) & 0xFF), int(word & 0xFF)};
}

}  // namespace huruf::test
