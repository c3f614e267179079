/*
 * Frame 1 moves the clip on to the board frame and binds the buttons, and each click then becomes
 * a jump within that clip. The closing frame plays on until the stop frame halts it. The behaviour
 * keeps no state of its own; the handlers hold a pointer to the clip.
 */
#include "drills/yes_no_board.h"

#include <string>

#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/clip.h"

namespace huruf {

// 11 + 2 * 28 = 67: changing the entry count or the formula alone fails to compile.
static_assert(YesNoBoard::yesFrame(YesNoBoard::kEntries) == YesNoBoard::kLastYesRunFrom);

void YesNoBoard::frameAction(Clip& self, int frame) {
    if (frame == kBindingFrame) {
        self.showFrame(kBoardFrame);
        bindButtons(self);
    } else if (frame == kClosingFrame) {
        self.play();
    } else if (frame == kStopFrame) {
        self.stop();
    }
}

void YesNoBoard::bindButtons(Clip& self) {
    Clip* clip = &self;
    self.at("buu").bind(EventType::Click, "buu", [clip](Event&) {
        jump(*clip, {.frame = kClosingFrame, .stopSoundsBefore = true, .stopSoundsAfter = true});
    });
    // Each entry goes via frame 1, so its no or yes frame starts its content again.
    auto bindEntry = [&](const std::string& name, int frame, bool playOn) {
        self.at(name).bind(EventType::Click, name, [clip, frame, playOn](Event&) {
            jump(*clip, {.frame = frame, .play = playOn, .stopSoundsBefore = true, .viaFrame1 = true});
        });
    };
    // Entry 1 binds no1 to frame 12 and yes1 to frame 13; only yes28, at frame 67, plays on.
    for (int entry = 1; entry <= kEntries; ++entry) {
        const std::string number = std::to_string(entry);
        bindEntry("no" + number, noFrame(entry), false);
        bindEntry("yes" + number, yesFrame(entry), entry == kEntries);
    }
}

}  // namespace huruf
