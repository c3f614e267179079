#pragma once
// The runtime's sounds in the page's Web Audio: a start names the sound by its index in the
// pack and the placement that started it (a restart of the same placement rewinds it); the
// page decodes a file with the browser's own decoder, off the page's thread, when one of its
// sounds is heard, and keeps what it decoded within a bound (kKeptSoundBytes).

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sound/sound_mixer.h"

namespace huruf {

class WebSoundOutput : public SoundOutput {
public:
    explicit WebSoundOutput(const ContentPack& pack);
    void started(const SoundAsset& sound, const SoundKey& key) override;
    void stoppedAll(int playingCount) override;
    void setPaused(bool paused) override;
    void startHostSound(const SoundAsset& sound) override;
    void stopHostSound() override;
    // The pack's sounds by the index the page is given.
    const SoundAsset* sound(int index) const;
    int count() const { return int(m_sounds.size()); }
    // A sound started before its file came (a pack in parts) is held, not lost: the files
    // the sounds held wait for, and the held sounds started now, once their files came.
    std::vector<std::string> heldFiles() const;
    void releaseHeld();

private:
    struct Held {
        int index;
        double key;
    };
    std::vector<Held> m_held;
    std::vector<const SoundAsset*> m_sounds;
    std::unordered_map<const SoundAsset*, int> m_index;
};

}  // namespace huruf
