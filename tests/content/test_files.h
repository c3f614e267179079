#pragma once
// Builds the files a test pack needs (WAV, PNG, JPEG) and temporary pack folders.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/content/content_loader.h"

namespace huruf::test {

struct WavParams {
    int format = 1;
    int bits = 16;
    int channels = 1;
    int sampleRate = 8000;
    std::string data;        // raw sample bytes
    std::string extraChunk;  // a whole chunk (id, size, body) placed before the data
};
std::string makeWav(const WavParams& params);

// A sound's samples in its own rate and channels, decoded whole.
std::vector<std::int16_t> decodedSamples(const SoundAsset& sound);

std::string makePng(int width, int height);
std::string makeJpeg(int width, int height);

// A reader over files held in memory, for embedded packs.
PackFileReader memoryReader(const std::map<std::string, std::string>& files);

// A fresh folder under the system's temporary folder, removed on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    void write(const std::string& relativePath, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

}  // namespace huruf::test
