/*
 * Tracks which sounds are playing by computed end times on the clock, dropping ended entries only
 * when a call needs the list, and tells an optional output of starts and stops.
 */
#include "platform/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace huruf {

void SoundMixer::dropEnded() {
    const std::int64_t now = m_clock.nowUs();
    std::erase_if(m_playing, [&](const Playing& p) { return p.endUs <= now; });
}

void SoundMixer::start(const SoundAsset& sound, const SoundKey& key) {
    dropEnded();
    // Erasing and then appending puts a restarted sound last, which keeps playing() in start
    // order.
    std::erase_if(m_playing, [&](const Playing& p) { return p.key == key; });
    const auto lengthUs = std::int64_t(std::llround(sound.seconds * 1e6));
    // At least 1 µs: a length of 0.0000004 s rounds to 0, and dropEnded would remove it at once.
    m_playing.push_back({&sound, key, m_clock.nowUs() + std::max<std::int64_t>(lengthUs, 1)});
    if (m_output) m_output->started(sound, key);
}

int SoundMixer::stopAll() {
    const int count = playingCount();
    m_playing.clear();
    if (m_output) m_output->stoppedAll(count);
    return count;
}

std::vector<std::string> SoundMixer::playing() {
    dropEnded();
    std::vector<std::string> ids;
    ids.reserve(m_playing.size());
    for (const Playing& p : m_playing) ids.push_back(p.sound->id);
    return ids;
}

int SoundMixer::playingCount() {
    dropEnded();
    return int(m_playing.size());
}

}  // namespace huruf
