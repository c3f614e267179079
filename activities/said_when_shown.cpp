#include "activities/said_when_shown.h"

#include <array>
#include <string>
#include <vector>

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

// The instance names from the root (not included) down to the clip; empty when one is unnamed.
std::vector<std::string> pathOf(const Clip& self) {
    std::vector<std::string> path;
    for (const DisplayObject* object = &self; object->parent(); object = object->parent()) {
        if (!object->name()) return {};
        path.insert(path.begin(), *object->name());
    }
    return path;
}

// Starts the clip at `path` under `root` looking, if it is a resting SaidWhenShown.
void wake(Clip& root, const std::vector<std::string>& path) {
    DisplayObject* object = &root;
    for (const std::string& name : path) {
        Clip* clip = object->asClip();
        object = clip ? clip->child(name) : nullptr;
        if (!object) return;
    }
    Clip* clip = object->asClip();
    if (clip && clip->symbol()->name == SaidWhenShown::kSymbol && clip->currentFrame() == SaidWhenShown::kRestFrame)
        clip->playFrom(SaidWhenShown::kWaitFrame);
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
    if (frame == kRestFrame) {
        self.stop();
        m_shown = inView(self);
        listen(self);
    } else if (frame == kLookFrame) {
        const bool shown = inView(self);
        const bool cameIntoView = shown && !m_shown;
        m_shown = shown;
        if (cameIntoView)
            jump(self, {.frame = own->second, .play = true, .stopSoundsBefore = true});
        else
            self.showFrame(kRestFrame);
    } else if (frame != kWaitFrame && frame != own->second) {
        // The frame after the instruction's: back to rest.
        self.showFrame(kRestFrame);
    }
}

void SaidWhenShown::listen(Clip& self) {
    std::vector<std::string> path = pathOf(self);
    Clip* root = &self;
    while (root->parent()) root = root->parent();
    if (path.empty() || root == &self) {
        self.runtime().warn(std::string(kSymbol) + ": stands where no path of instance names reaches it; it says nothing");
        return;
    }
    std::string key = std::string(kSymbol);
    for (const std::string& name : path) key += "/" + name;
    // Bound again at every rest under the same key, so each event has one handler for the clip.
    auto handler = [root, path](Event&) { wake(*root, path); };
    for (EventType type : std::array{EventType::Press, EventType::Release, EventType::Click}) root->bind(type, key, handler);
    self.runtime().keys().bind(EventType::KeyDown, key, handler);
}

}  // namespace huruf
