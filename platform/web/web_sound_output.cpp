/*
 * Starts the pack's sounds in the page by index, queueing them while a file is still to come. A
 * start goes straight to the page only if its own file is here and nothing is queued. The host
 * asks heldFiles what the queue waits for and calls releaseHeld once that is empty.
 */
#include "platform/web/web_sound_output.h"

#include <functional>

#include "platform/web/page_imports.h"

namespace huruf {

WebSoundOutput::WebSoundOutput(const ContentPack& pack) {
    for (const auto& [id, sound] : pack.sounds) {
        // The address is the key, so the pack must outlive this object and keep its sounds in
        // place.
        m_index.emplace(&sound, int(m_sounds.size()));
        m_sounds.push_back(&sound);
    }
}

void WebSoundOutput::started(const SoundAsset& sound, const SoundKey& key) {
    auto it = m_index.find(&sound);
    if (it == m_index.end()) return;
    // The key as a number the page can compare exactly (below 2^53).
    const std::size_t hash =
        (std::hash<std::uint64_t>()(key.instance) * 31 + std::size_t(key.frame)) * 131 + std::size_t(it->second);
    const double number = double(hash & ((1ull << 52) - 1));
    if (!sound.later.empty() || !m_held.empty()) {
        // Held in order behind any held before it; a restart of a held placement takes its place.
        std::erase_if(m_held, [number](const Held& h) { return h.key == number; });
        // With A held, then B, the queue is A, B; restarting A's placement makes it B, A.
        m_held.push_back({it->second, number});
        return;
    }
    huruf_page_sound_start(it->second, number);
}

std::vector<std::string> WebSoundOutput::heldFiles() const {
    // A file is listed once for each held start that needs it, so it may repeat.
    std::vector<std::string> files;
    for (const Held& h : m_held)
        if (!m_sounds[std::size_t(h.index)]->later.empty()) files.push_back(m_sounds[std::size_t(h.index)]->later);
    return files;
}

void WebSoundOutput::releaseHeld() {
    for (const Held& h : m_held) huruf_page_sound_start(h.index, h.key);
    m_held.clear();
}

void WebSoundOutput::stoppedAll(int) {
    // Without this, a later releaseHeld would start sounds already stopped.
    m_held.clear();
    huruf_page_sound_stop_all();
}

void WebSoundOutput::setPaused(bool paused) { huruf_page_sound_pause(paused ? 1 : 0); }

void WebSoundOutput::startHostSound(const SoundAsset& sound) {
    auto it = m_index.find(&sound);
    if (it != m_index.end()) huruf_page_host_sound(it->second);
}

// Indexes start at 0, so -1 names no sound.
void WebSoundOutput::stopHostSound() { huruf_page_host_sound(-1); }

const SoundAsset* WebSoundOutput::sound(int index) const {
    return index >= 0 && index < int(m_sounds.size()) ? m_sounds[std::size_t(index)] : nullptr;
}

}  // namespace huruf
