#pragma once
// Bounds the loader enforces on a content pack.

#include <cstdint>

namespace huruf::content {

inline constexpr std::uint64_t kMaxFileBytes = 64ull * 1024 * 1024;  // content.json and every pack file
inline constexpr int kMaxNesting = 64;          // JSON nesting and placement chains
inline constexpr int kMaxStageSide = 16384;
inline constexpr int kMaxFps = 240;
inline constexpr int kMaxFrames = 100000;       // frames of one symbol
inline constexpr int kMaxImageSide = 16384;
inline constexpr double kMinToneHz = 1, kMaxToneHz = 20000;
inline constexpr double kMaxToneSeconds = 60;
inline constexpr int kToneSampleRate = 22050;
inline constexpr int kMinWavRate = 1000, kMaxWavRate = 192000;

}  // namespace huruf::content
