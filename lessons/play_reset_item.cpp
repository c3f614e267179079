/*
 * Runs an item's content between two fixed frames, with one button to start it and one to send it
 * back. Both buttons silence sounds before they move the clip, and the frame actions then decide
 * whether it plays or rests.
 */
#include "lessons/play_reset_item.h"

#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/clip.h"

namespace huruf {

void PlayResetItem::frameAction(Clip& self, int frame) {
    switch (frame) {
        case 1: {
            self.stop();
            Clip* item = &self;
            self.at("a").bind(EventType::Click, "playRun",
                              [item](Event&) { jump(*item, {.frame = kRunStart, .stopSoundsBefore = true}); });
            // Frame 1 shown twice; the second changes nothing once frame 1 is showing.
            self.at("b").bind(EventType::Click, "resetRun",
                              [item](Event&) { jump(*item, {.frame = 1, .stopSoundsBefore = true, .viaFrame1 = true}); });
            break;
        }
        case 2:
        // The jump to frame 3 does not ask for play, so this action is what sets the clip running.
        case kRunStart: self.play(); break;
        // Goes back before any later frame can play; frame 1's own action then stops the clip.
        case kRunEnd: self.showFrame(1); break;
        default: break;
    }
}

}  // namespace huruf
