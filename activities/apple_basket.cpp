#include "activities/apple_basket.h"

#include <optional>

#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/clip.h"

namespace huruf {
namespace {

// The basket's body in its parent's coordinates (where the apples stand too).
std::optional<Box> bodyBox(const Clip& basket) {
    const DisplayObject* body = basket.child("body");
    if (!body) return std::nullopt;
    const std::optional<Box> inner = boundsInParent(*body);
    if (!inner) return std::nullopt;
    return Box{basket.x() + inner->x * basket.scaleX(), basket.y() + inner->y * basket.scaleY(),
               inner->width * basket.scaleX(), inner->height * basket.scaleY()};
}

bool centreInside(const DisplayObject& apple, const Box& box) {
    const std::optional<Box> drawn = boundsInParent(apple);
    if (!drawn) return false;
    const double cx = drawn->x + drawn->width / 2, cy = drawn->y + drawn->height / 2;
    return cx >= box.x && cx <= box.x + box.width && cy >= box.y && cy <= box.y + box.height;
}

// The piece drags its child clip rather than itself, so an apple is held when the dragged
// clip is the apple or lies inside it.
bool held(const DisplayObject& apple, const DisplayObject* dragged) {
    for (const DisplayObject* o = dragged; o; o = o->parent())
        if (o == &apple) return true;
    return false;
}

// An effect that reached its last frame rests again, stopped on its empty frame 1.
void rest(Clip* effect) {
    if (effect && effect->currentFrame() == effect->totalFrames() && effect->totalFrames() > 1) effect->showFrame(1);
}

}  // namespace

void AppleBasket::frameAction(Clip& self, int) {
    Clip* landed = self.at("landed").clip();
    Clip* allIn = self.at("allIn").clip();
    if (!m_started) {
        m_started = true;
        if (landed) landed->stop();
        if (allIn) allIn->stop();
    }
    rest(landed);
    rest(allIn);

    const Clip* parent = self.parent();
    const std::optional<Box> box = bodyBox(self);
    if (!parent || !box) return;
    const Clip* dragged = self.runtime().draggedClip();

    bool newlyLanded = false;
    int present = 0, in = 0;
    for (std::size_t i = 0; i < kApples.size(); ++i) {
        const DisplayObject* apple = parent->child(kApples[i]);
        if (!apple) continue;
        ++present;
        const bool nowIn = !held(*apple, dragged) && centreInside(*apple, *box);
        if (nowIn && !m_in[i]) newlyLanded = true;
        m_in[i] = nowIn;
        if (nowIn) ++in;
    }
    if (newlyLanded && landed) landed->playFrom(2);
    if (present > 0 && in == present && !m_allInPlayed) {
        m_allInPlayed = true;
        if (allIn) allIn->playFrom(2);
    }
}

}  // namespace huruf
