#pragma once
// Encodes a sine into an Ogg Vorbis file in memory, for packs that test the Vorbis reader,
// and makes such a file lie about its length.

#include <cstdint>
#include <string>

namespace huruf::test {

std::string makeOgg(int channels, int sampleRate, int frames, int serial = 1);

// The file with the granule position of its last page (its length in frames) set to
// `granule`, the page's checksum made good again.
std::string withLastGranule(std::string ogg, std::int64_t granule);

}  // namespace huruf::test
