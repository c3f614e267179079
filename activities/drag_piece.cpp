#include "activities/drag_piece.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/behaviour_services.h"

namespace huruf {

void DragPiece::frameAction(Clip& self, int frame) {
    if (frame != 1) return;
    const Ref piece = self.at("a");
    Clip* clip = piece.clip();
    if (!clip) return;
    piece.setHandCursor(true);
    // A release elsewhere (over something drawn above the piece) does not end the drag.
    piece.bind(EventType::Press, "startDrag", [clip](Event&) { clip->runtime().startDrag(*clip); });
    piece.bind(EventType::Release, "stopDrag", [clip](Event&) { clip->runtime().stopDrag(); });
}

}  // namespace huruf
