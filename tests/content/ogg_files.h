#pragma once
// Encodes a sine into an Ogg Vorbis file in memory, for packs that test the Vorbis reader.

#include <string>

namespace huruf::test {

std::string makeOgg(int channels, int sampleRate, int frames);

}  // namespace huruf::test
