#pragma once
// Encodes a sine into an Ogg Vorbis or Ogg Opus file in memory, for packs that test the Ogg
// readers, and makes such a file lie about its length.

#include <cstdint>
#include <string>

namespace huruf::test {

std::string makeOgg(int channels, int sampleRate, int frames, int serial = 1);

// An Ogg Opus file of `frames` frames at Opus's 48 kHz, in 20 ms packets after a pre-skip
// of the encoder's look-ahead.
std::string makeOpus(int channels, int frames, int serial = 1);

// The file with the granule position of its last page (its length in frames) set to
// `granule`, the page's checksum made good again.
std::string withLastGranule(std::string ogg, std::int64_t granule);

// The file with the byte at `at` set to `value`, the checksum of its page made good again.
std::string withByte(std::string ogg, std::size_t at, char value);

}  // namespace huruf::test
