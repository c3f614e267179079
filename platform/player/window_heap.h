#pragma once
// The window's heap settings. The window runs several threads that allocate for a moment
// (the pack's loader, the fonts' warm-up, sound decodes, the fetches), and by default each
// gets an arena of its own, and freed blocks stay mapped, so the window's peak memory
// holds every thread's high water at once. The headless driver keeps the defaults.

namespace huruf {

// Call first, before any thread starts: at most two arenas, large blocks mapped on their
// own, and free memory at the top of the heap handed back early.
void limitWindowHeap();

// Hands back to the system the free memory a finished burst (the pack's load) left.
void releaseFreeHeap();

}  // namespace huruf
