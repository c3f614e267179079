#include "lessons/play_reset_item.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"

namespace huruf {

void PlayResetItem::frameAction(Clip& self, int frame) {
    switch (frame) {
        case 1: {
            self.stop();
            Clip* item = &self;
            self.at("a").bind(EventType::Click, "playRun", [item](Event&) {
                item->runtime().stopAllSounds();
                item->showFrame(kRunStart);
            });
            self.at("b").bind(EventType::Click, "resetRun", [item](Event&) {
                item->runtime().stopAllSounds();
                // Shown twice; the second changes nothing once frame 1 is showing.
                item->showFrame(1);
                item->showFrame(1);
            });
            break;
        }
        case 2:
        case kRunStart: self.play(); break;
        case kRunEnd: self.showFrame(1); break;
        default: break;
    }
}

}  // namespace huruf
