/*
 * Turns clicks on two buttons into moves of the whole lesson: items back to idle, sounds off,
 * narration rewound or restarted. The handlers work through the toggle's root and runtime and keep
 * no flag of their own, so the frame they show is what tells stopped from playing.
 */
#include "lessons/play_pause_toggle.h"

#include "lessons/lesson_instances.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/clip.h"

namespace huruf {

void PlayPauseToggle::frameAction(Clip& self, int frame) {
    if (frame == 1) {
        self.stop();
        Clip* toggle = &self;
        // The handlers capture the clip and call static functions, so they do not depend on this
        // behaviour object.
        self.at("a").bind(EventType::Click, "stopNarration", [toggle](Event&) { stopNarration(*toggle); });
        self.at("b").bind(EventType::Click, "replayNarration", [toggle](Event&) { replayNarration(*toggle); });
        self.stop();
    } else if (frame == 2) {
        self.stop();
    }
}

void PlayPauseToggle::stopNarration(Clip& self) {
    Clip& root = self.root();
    self.showFrame(2);
    rewindItems(root);
    self.runtime().stopAllSounds();
    root.at(kNarration).showFrame(1);
    // Silences again, in case moving the narration to frame 1 set off a sound.
    self.runtime().stopAllSounds();
}

void PlayPauseToggle::replayNarration(Clip& self) {
    Clip& root = self.root();
    self.showFrame(1);
    rewindItems(root);
    // Has to come before playFrom(2); afterwards it could cut off the narration just started.
    self.runtime().stopAllSounds();
    // Always from the beginning, never from where the narration was stopped.
    root.at(kNarration).playFrom(2);
}

}  // namespace huruf
