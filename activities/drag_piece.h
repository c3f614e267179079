#pragma once
// `Symbol10copy59_2296`: its child clip `a` shows the hand pointer; a press on it starts
// dragging it (keeping the offset between pointer and piece, without bounds) and a release
// on it ends the drag. Nothing checks where the piece is dropped.

#include <string_view>

#include "platform/runtime/behaviour.h"

namespace huruf {

class DragPiece : public ClipBehaviour {
public:
    static constexpr std::string_view kSymbol = "Symbol10copy59_2296";
    void frameAction(Clip& self, int frame) override;
};

}  // namespace huruf
