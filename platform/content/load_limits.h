#pragma once
// Bounds the loader enforces on a content pack.

#include <cstddef>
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

// Totals over the whole pack, far above what a drawn pack needs (the default pack has
// 10 MB of sound, no pictures and at most a few hundred instances on any frame).
// Sound converted for playback (16-bit stereo at 22,050 Hz): about 200 minutes.
inline constexpr std::uint64_t kMaxSoundBytes = 1024ull * 1024 * 1024;
// Decoded pixels of all images: a hundred pictures of the largest common stage.
inline constexpr std::uint64_t kMaxImagePixels = 100'000'000;
// Instances that one arrival at a frame can create, counting everything placed below.
inline constexpr std::uint64_t kMaxInstances = 100'000;
// Values in content.json (the default pack has about 120,000); each takes a fixed-size
// node, so this bounds what parsing holds besides the file's own text.
inline constexpr std::uint32_t kMaxJsonValues = 2'000'000;
// The longest string or key in content.json: texts, names and paths are far shorter.
inline constexpr std::size_t kMaxJsonStringBytes = 64 * 1024;

}  // namespace huruf::content
