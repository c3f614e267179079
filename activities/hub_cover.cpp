/*
 * Hides a hub's children while a screen stands over them and restores them later, with the list of
 * hidden objects linking the two calls.
 */
#include "activities/hub_cover.h"

#include <algorithm>

#include "activities/say_again_button.h"
#include "platform/runtime/clip.h"

namespace huruf {

void HubCover::cover(Clip& screen) {
    Clip* hub = screen.parent();
    if (!hub) return;
    bool below = true;
    for (const Clip::Child& child : hub->children()) {
        DisplayObject& object = *child.object;
        if (&object == &screen) {
            below = false;
            continue;
        }
        const bool speaker = object.symbol() && object.symbol()->name == SayAgainButton::kSymbol;
        // Objects already invisible are not recorded, so uncovering does not reveal them.
        if (object.visible() && (below || speaker)) {
            object.setVisible(false);
            m_hidden.push_back(&object);
        }
    }
}

void HubCover::uncover(Clip& screen) {
    // The stored pointers are only compared with the hub's present children, not followed, since a
    // removed object may be gone.
    if (Clip* hub = screen.parent())
        for (const Clip::Child& child : hub->children())
            if (std::find(m_hidden.begin(), m_hidden.end(), child.object.get()) != m_hidden.end())
                child.object->setVisible(true);
    m_hidden.clear();
}

}  // namespace huruf
