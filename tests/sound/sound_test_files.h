#pragma once
// Packs of sound files for the sound tests, loaded as the app loads them.

#include <map>
#include <memory>
#include <string>

#include "platform/content/content_pack.h"

namespace huruf::test {

// A pack of the given sounds (id -> `{"file": ...}` or `{"tone": ...}` JSON) and files.
std::unique_ptr<ContentPack> soundPack(const std::map<std::string, std::string>& sounds,
                                       const std::map<std::string, std::string>& files = {});

// A 16-bit WAV of `frames` frames whose every sample is `value`.
std::string constantWav(int channels, int sampleRate, int frames, std::int16_t value);

}  // namespace huruf::test
