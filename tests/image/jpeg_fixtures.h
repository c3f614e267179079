#pragma once
// JPEG files made for the tests: pictures of one colour, with a header that lies about
// their size, or with their last scan repeated as a hostile server might. Each is empty
// when it cannot be made. The image benchmark uses them too.

#include <cstdint>
#include <vector>

namespace huruf::test {

// A red picture (grey when `grey`), baseline or with TJFLAG_PROGRESSIVE in `flags`.
std::vector<std::uint8_t> encodedJpeg(int width, int height, int flags = 0, bool grey = false);

// The picture with its frame header claiming other dimensions.
std::vector<std::uint8_t> withSize(std::vector<std::uint8_t> jpeg, int width, int height);

// The picture with its last scan repeated until it holds `scans` scans.
std::vector<std::uint8_t> withScans(const std::vector<std::uint8_t>& jpeg, int scans);

}  // namespace huruf::test
