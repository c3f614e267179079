#pragma once
// The things a pointer does, as every host's events reduce to them. Cancel is anything that
// is not the one pointer staying where it is: the system cancelling a touch, the pointer
// leaving the stage, the page or window hidden or losing focus, a second pointer going
// down. What a press had begun is not finished by it.

namespace huruf {

enum class PointerPhase { Down, Move, Up, Cancel };

}  // namespace huruf
