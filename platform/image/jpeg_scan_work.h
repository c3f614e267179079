#pragma once
// What decoding a JPEG will cost, read from its markers before any pixel is decoded: how
// many scans it holds and how many blocks of 8 x 8 pixels those scans visit in all (a
// scan visits the blocks of each component it names). A progressive file of endless
// repeated scans is found here in one pass over its bytes.

#include <cstdint>
#include <span>

namespace huruf::image {

struct JpegScanWork {
    int scans = 0;
    std::uint64_t blockVisits = 0;
};

// Counts up to the first marker it cannot follow; damage there is for the decoder to find.
JpegScanWork jpegScanWork(std::span<const std::uint8_t> bytes);

}  // namespace huruf::image
