#pragma once
// The basket the apples are dragged into (`DragBasket`). While it plays its idle loop, each
// frame looks at the apples beside it (`apple1` to `apple3`, skipped when missing): an apple
// is in when neither it nor its piece is being dragged and its centre lies inside the
// basket's `body`. Each apple that newly lands plays the child clip `landed` from frame 2; when every apple there
// is in, `allIn` plays from frame 2, once per placement. Both effects rest stopped on their
// empty frame 1 and go back there after their last frame.

#include <array>
#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

class AppleBasket : public ClipBehaviour {
public:
    static constexpr std::string_view kSymbol = "DragBasket";
    static constexpr std::array<std::string_view, 3> kApples = {"apple1", "apple2", "apple3"};

    void frameAction(Clip& self, int frame) override;

private:
    std::array<bool, kApples.size()> m_in{};
    bool m_started = false;
    bool m_allInPlayed = false;
};

}  // namespace huruf
