#pragma once
// What a host keeps of its sounds' decoded samples besides those playing: past it, the ones
// heard longest ago go, and are decoded again when heard again. The window counts its 16-bit
// samples against it, the page its decoded audio (32-bit floats).

#include <cstddef>

namespace huruf {

inline constexpr std::size_t kKeptSoundBytes = 4u << 20;

}  // namespace huruf
