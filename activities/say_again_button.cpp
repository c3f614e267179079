/*
 * Binds the click on frame 1 and, when it comes, uses the clip's instance name as the label of the
 * frame to show.
 */
#include "activities/say_again_button.h"

#include <string>

#include "platform/runtime/behaviour_jump.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

namespace {

void sayAgain(Clip& self) {
    const std::optional<std::string>& name = self.name();
    // Checked before the jump, so a clip without a matching label warns and leaves the sounds and
    // its frame alone.
    if (!name || !self.symbol()->labels.count(*name)) {
        self.runtime().warn(std::string(SayAgainButton::kSymbol) + ": no instruction labelled \"" +
                            name.value_or("") + "\" to say");
        return;
    }
    jump(self, {.frame = 1, .stopSoundsBefore = true});
    self.showFrame(*name);
}

}  // namespace

void SayAgainButton::frameAction(Clip& self, int frame) {
    self.stop();
    if (frame != 1) return;
    Clip* clip = &self;
    self.at(kButton).bind(EventType::Click, "sayAgain", [clip](Event&) { sayAgain(*clip); });
}

}  // namespace huruf
