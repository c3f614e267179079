#pragma once
// The runtime's sounds on the sound card through SDL2_mixer. The runtime's mixer decides
// what plays; this only echoes it: a start plays the sound's chunk on a free channel, a
// restart rewinds the channel it is on, a stop-all halts every channel.

#include <SDL_mixer.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sound/sound_mixer.h"

namespace huruf {

// The samples of a sound as the sound card gets them.
struct SoundSamples {
    const std::int16_t* data = nullptr;
    std::size_t count = 0;  // samples over all channels
    int sampleRate = 22050;
    int channels = 1;
};
// The one place that reads samples out of a pack's sound.
SoundSamples samplesOf(const SoundAsset& sound);

class SdlSoundOutput : public SoundOutput {
public:
    // Opens the audio device; without one the app runs silent, with a one-line notice.
    explicit SdlSoundOutput(std::ostream& err);
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    void started(const SoundAsset& sound, const SoundKey& key) override;
    void stoppedAll(int playingCount) override;

    bool open() const { return m_open; }
    // Channels playing now, for tests.
    int channelsPlaying() const;
    std::size_t chunksMade() const { return m_chunks.size(); }

private:
    struct ChunkRelease {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    Mix_Chunk* chunkFor(const SoundAsset& sound);
    int playOnFreeChannel(Mix_Chunk* chunk);

    bool m_open = false;
    std::unordered_map<const SoundAsset*, std::unique_ptr<Mix_Chunk, ChunkRelease>> m_chunks;
    struct OnChannel {
        SoundKey key;
        int channel;
    };
    std::vector<OnChannel> m_channels;
};

}  // namespace huruf
