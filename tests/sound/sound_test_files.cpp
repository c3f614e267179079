/*
 * Builds sound fixtures in memory: one function wraps the given sound entries in a small content
 * document and loads it with files looked up in a map, and the other makes the WAV bytes that such
 * a map can hold.
 */
#include "sound_test_files.h"

#include "platform/content/content_loader.h"
#include "test_files.h"

namespace huruf::test {

std::unique_ptr<ContentPack> soundPack(const std::map<std::string, std::string>& sounds,
                                       const std::map<std::string, std::string>& files) {
    std::string json = R"({"format": 1, "stage": {"width": 10, "height": 10, "fps": 24, "background": "#FFFFFF"},
                           "sounds": {)";
    bool first = true;
    for (const auto& [id, sound] : sounds) {
        json += (first ? "\"" : ", \"") + id + "\": " + sound;
        first = false;
    }
    json += R"(}, "symbols": {"RootClip": {}}})";
    return loadContentPackFromText(json, "mem/content.json", memoryReader(files));
}

std::string constantWav(int channels, int sampleRate, int frames, std::int16_t value) {
    WavParams wav;
    wav.channels = channels;
    wav.sampleRate = sampleRate;
    const auto v = static_cast<std::uint16_t>(value);
    for (int i = 0; i < frames * channels; ++i) {
        // WAV samples are little-endian, so the low byte goes first: -2 is 0xFFFE and is appended
        // as FE, then FF.
        wav.data += static_cast<char>(v & 0xFF);
        wav.data += static_cast<char>(v >> 8);
    }
    return makeWav(wav);
}

}  // namespace huruf::test
