#include "activities/said_when_shown.h"

#include <string>

#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {

// Whether the clip and every clip it stands in show.
bool inView(const Clip& self) {
    for (const DisplayObject* object = &self; object; object = object->parent())
        if (!object->visible()) return false;
    return true;
}

}  // namespace

void SaidWhenShown::frameAction(Clip& self, int frame) {
    const std::optional<std::string>& name = self.name();
    const auto& labels = self.symbol()->labels;
    const auto own = name ? labels.find(*name) : labels.end();
    if (own == labels.end()) {
        self.stop();
        self.runtime().warn(std::string(kSymbol) + ": no instruction labelled \"" + name.value_or("") + "\" to say");
        return;
    }
    if (frame == 1) {
        const bool shown = inView(self);
        const bool cameIntoView = shown && !m_shown;
        m_shown = shown;
        if (cameIntoView) jump(self, {.frame = own->second, .play = true, .stopSoundsBefore = true});
    } else if (frame != own->second) {
        // Frame 2, or the frame after the instruction: back to watching.
        self.playFrom(1);
    }
}

}  // namespace huruf
