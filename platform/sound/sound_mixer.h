#pragma once
// The sounds playing now, on the one clock. A sound is keyed by the instance and frame that
// started it, so a re-arrival restarts it; it ends after its length or at stopAll.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/timer/clock.h"

namespace huruf {

// Which placement started a sound: the instance, its frame and the sound's place there.
struct SoundKey {
    std::uint64_t instance = 0;
    int frame = 0;
    const SoundAsset* sound = nullptr;
    bool operator==(const SoundKey&) const = default;
};

// Where sounds become audible (a sound card) or visible (the headless driver's lines).
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void started(const SoundAsset& sound, const SoundKey& key) = 0;  // also on restart
    virtual void stoppedAll(int playingCount) = 0;
    // Called on the frame loop whenever the runtime is advanced, so that work finished
    // elsewhere (samples decoded for a sound that waits) is taken up on the loop's thread.
    virtual void poll() {}
    // The host pauses the app's sounds (under the card asking for the phone to be turned):
    // those playing stand where they are, and go on from there when resumed.
    virtual void setPaused(bool paused) { (void)paused; }
    // A sound of the host's own, not the app's: heard even while the app's sounds are paused,
    // until it ends or is stopped. A later one takes its place.
    virtual void startHostSound(const SoundAsset& sound) { (void)sound; }
    virtual void stopHostSound() {}
};

class SoundMixer {
public:
    SoundMixer(const Clock& clock, SoundOutput* output) : m_clock(clock), m_output(output) {}
    // Starts the sound, or restarts it from its beginning when `key` is still playing.
    void start(const SoundAsset& sound, const SoundKey& key);
    // Stops every sound playing now; returns how many were.
    int stopAll();
    // Ids of the sounds playing now, in the order they (re)started.
    std::vector<std::string> playing();
    int playingCount();
    // Lets the output take up what finished since the last call.
    void poll() {
        if (m_output) m_output->poll();
    }

private:
    struct Playing {
        const SoundAsset* sound;
        SoundKey key;
        std::int64_t endUs;
    };
    void dropEnded();
    const Clock& m_clock;
    SoundOutput* m_output;
    std::vector<Playing> m_playing;
};

}  // namespace huruf
