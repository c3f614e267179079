#include "drills/yes_no_board.h"

#include <string>

#include "platform/learning/learner_services.h"
#include "platform/runtime/behaviour_services.h"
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
    // The record gets the entry and the child's yes or no; the drawn content alone knows
    // which was right.
    auto bindEntry = [&](const std::string& name, int entry, int frame, bool playOn, const char* said) {
        self.at(name).bind(EventType::Click, name, [clip, entry, frame, playOn, said](Event&) {
            learning::reportAnswer(clip->runtime().learner(),
                                   learning::contentAnswer(kSymbol, "entry " + std::to_string(entry), {"no", "yes"}, said));
            jump(*clip, {.frame = frame, .play = playOn, .stopSoundsBefore = true, .viaFrame1 = true});
        });
    };
    for (int entry = 1; entry <= kEntries; ++entry) {
        const std::string number = std::to_string(entry);
        bindEntry("no" + number, entry, noFrame(entry), false, "no");
        bindEntry("yes" + number, entry, yesFrame(entry), entry == kEntries, "yes");
    }
}

}  // namespace huruf
