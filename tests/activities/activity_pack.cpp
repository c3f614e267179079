#include "activity_pack.h"

#include "platform/runtime/clip.h"
#include "support/test_pack.h"

namespace huruf::test {

std::string activityPack(const std::string& symbols, const std::string& placements) {
    const std::string square = R"([{"shape": "rect", "x": 0, "y": 0, "width": 40, "height": 40, "fill": "#336699"}])";
    return R"({"format": 1, "stage": {"width": 800, "height": 600, "fps": 24, "background": "#FFFFFF"},
      "root": "HoldRoot",
      "sounds": {"beep": {"tone": {"hz": 440, "seconds": 0.2}}},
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

}  // namespace huruf::test
