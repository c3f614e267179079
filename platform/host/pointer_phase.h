#pragma once
// The three things a pointer does, as every host's events reduce to them.

namespace huruf {

enum class PointerPhase { Down, Move, Up };

}  // namespace huruf
