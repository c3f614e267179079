#include "lessons/tap_item_clip.h"

#include "lessons/lesson_instances.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

void TapItemClip::frameAction(Clip& self, int frame) {
    if (frame == 1) {
        self.stop();
        Clip* item = &self;
        self.at("a").bind(EventType::Click, "playItem", [item](Event&) { item->playFrom(2); });
    } else if (frame == 2) {
        silenceLesson(self);
    }
}

void TapItemClip::silenceLesson(Clip& self) const {
    Clip& root = self.root();
    root.at(kNarration).showFrame(1);
    self.runtime().stopAllSounds();
    root.at(kToggle).showFrame(2);
    // The item's own instance is left alone, or its start would rewind it at once.
    rewindItems(root, m_instance);
    self.runtime().stopAllSounds();
}

}  // namespace huruf
