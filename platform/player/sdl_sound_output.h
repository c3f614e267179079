#pragma once
// The runtime's sounds on the sound card through SDL2_mixer. The runtime's mixer decides
// what plays; this only echoes it: a start plays the sound's chunk on a free channel, a
// restart rewinds the channel it is on, a stop-all halts every channel.
//
// A sound's samples are decoded and converted to the device's own format off the frame
// loop, once per file; a sound started before they are ready starts when they are, unless
// every sound is stopped first. Samples are kept within a budget: past it, those not
// playing and heard longest ago go, and are made again if heard again, so going through
// many lessons does not make memory grow. The device is open only while something sounds: it opens
// when a sound starts and closes after some seconds of silence, so an idle app has no audio
// thread waking, while a lesson's pauses between phrases do not reopen it each time.
//
// Paused, every channel stands where it is (and the device stays open to keep it), and a
// sound whose samples become ready waits; the host's own sound plays on a channel of its own
// meanwhile.

#include <SDL_mixer.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/content/playback_format.h"
#include "platform/sound/kept_sound_bytes.h"
#include "platform/sound/playback_sample_store.h"
#include "platform/sound/sound_mixer.h"

namespace huruf {

class SdlSoundOutput : public SoundOutput {
public:
    // About a minute and a half of mono sound, three quarters of a minute of stereo.
    static constexpr std::size_t kKeptSampleBytes = kKeptSoundBytes;

    // Nothing is opened yet; without a device the app runs silent, with a one-line notice.
    // The device plays `channels` (1 or 2: a pack's playbackChannels) and closes once
    // nothing has sounded for `idleClose`; the samples kept take at most `keptBytes`
    // besides those playing.
    explicit SdlSoundOutput(std::ostream& err, int channels = content::kMaxPlaybackChannels,
                            std::chrono::milliseconds idleClose = std::chrono::seconds(5),
                            std::size_t keptBytes = kKeptSampleBytes);
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    void started(const SoundAsset& sound, const SoundKey& key) override;
    void stoppedAll(int playingCount) override;
    // Starts the sounds whose samples are now ready and closes a device idle long enough.
    void poll() override;
    void setPaused(bool paused) override;
    void startHostSound(const SoundAsset& sound) override;
    void stopHostSound() override;

    // False once the device failed to open.
    bool available() const { return !m_failed; }
    bool deviceOpen() const { return m_open; }
    // Channels playing now, chunks made (one per file), sounds waiting for their samples,
    // files being decoded.
    int channelsPlaying() const;
    // Channels standing paused now; whether the host's own sound plays.
    int channelsPaused() const;
    bool hostSoundPlaying() const;
    std::size_t chunksMade() const { return m_chunks.size(); }
    std::size_t waiting() const { return m_waiting.size(); }
    std::size_t decoding() const { return m_store.outstanding(); }
    // Sounds decoded so far (each read from the pack), made again ones included.
    std::size_t samplesMade() const { return m_samplesMade; }
    std::size_t samplesKeptBytes() const { return m_store.keptBytes(); }

private:
    struct ChunkRelease {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct Waiting {
        SoundKey key;
        const SoundAsset* sound;
    };
    bool openDevice();
    void closeDevice();
    void play(const PlaybackSamples& samples, const SoundKey& key);
    void playHostSound(const PlaybackSamples& samples);
    Mix_Chunk* chunkFor(const PlaybackSamples& samples);
    int playOnFreeChannel(Mix_Chunk* chunk);
    void closeWhenIdle();
    void keepSamplesWithinBudget();

    // SDL's event queue, held up until the decoding thread has ended: that thread and the
    // mixer's callbacks wake the frame loop through it, even while the window is torn down.
    struct EventQueue {
        EventQueue();
        ~EventQueue();
        bool held;
    };

    EventQueue m_events;
    std::ostream& m_err;
    int m_speakers;  // the device's channels
    std::uint64_t m_idleCloseMs;
    std::size_t m_keptBytes;
    bool m_open = false;
    bool m_failed = false;
    bool m_subsystems = false;
    std::optional<std::uint64_t> m_idleSinceMs;
    int m_idleTimer = 0;
    // The samples outlive the chunks made over them, so they are declared first.
    PlaybackSampleStore m_store;
    std::unordered_map<const PlaybackSamples*, std::unique_ptr<Mix_Chunk, ChunkRelease>> m_chunks;
    struct OnChannel {
        SoundKey key;
        int channel;
    };
    std::vector<OnChannel> m_channels;
    std::vector<Waiting> m_waiting;
    bool m_paused = false;
    const SoundAsset* m_hostWaiting = nullptr;  // the host's sound, until its samples are ready
    int m_hostChannel = -1;
    const Mix_Chunk* m_hostChunk = nullptr;
    std::size_t m_samplesMade = 0;
};

}  // namespace huruf
