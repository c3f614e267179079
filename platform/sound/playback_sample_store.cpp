/*
 * Decodes sounds on a worker thread and keeps the results for the caller. request() queues a
 * source, work() decodes it into m_done, and collect() moves it to m_ready, where find() and
 * request() then see it. The queue, m_done and m_stopping pass between the threads under m_mutex;
 * the maps, the use counter and the byte count are touched on the caller's thread alone and need
 * no lock.
 */
#include "platform/sound/playback_sample_store.h"

namespace huruf {

PlaybackSampleStore::PlaybackSampleStore(std::function<void()> finished, int channels)
    : m_finished(std::move(finished)), m_channels(channels) {}

PlaybackSampleStore::~PlaybackSampleStore() {
    {
        // Set under the mutex, so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notify.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Reaches a decode already under way, which does not look at m_stopping.
    m_cancel = true;
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

PlaybackSampleStore::Source PlaybackSampleStore::sourceOf(const SoundAsset& sound) {
    return sound.file.empty() ? static_cast<const void*>(&sound) : static_cast<const void*>(sound.file.data());
}

const PlaybackSamples* PlaybackSampleStore::use(Kept& kept) {
    kept.lastUse = ++m_uses;
    return kept.samples.get();
}

const PlaybackSamples* PlaybackSampleStore::find(const SoundAsset& sound) {
    auto it = m_ready.find(sourceOf(sound));
    return it == m_ready.end() ? nullptr : use(it->second);
}

const PlaybackSamples* PlaybackSampleStore::request(const SoundAsset& sound) {
    const Source source = sourceOf(sound);
    if (auto it = m_ready.find(source); it != m_ready.end()) return use(it->second);
    // A source stays in m_requested until collect(), so asking again meanwhile queues nothing. The
    // queue holds a bare pointer: the sound must outlive its decode.
    if (!m_requested.insert(source).second) return nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_queue.emplace_back(source, &sound);
    }
    if (!m_thread.joinable()) m_thread = std::thread([this] { work(); });
    m_wake.notify_one();
    return nullptr;
}

std::vector<const PlaybackSamples*> PlaybackSampleStore::collect() {
    std::vector<std::pair<Source, std::unique_ptr<const PlaybackSamples>>> done;
    {
        std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    std::vector<const PlaybackSamples*> collected;
    collected.reserve(done.size());
    for (auto& [source, samples] : done) {
        m_requested.erase(source);
        m_keptBytes += samples->samples.size() * sizeof(std::int16_t);
        Kept& kept = m_ready[source];
        kept.samples = std::move(samples);
        collected.push_back(use(kept));
    }
    return collected;
}

void PlaybackSampleStore::keepWithin(std::size_t budget, const std::function<bool(const PlaybackSamples*)>& inUse,
                                     const std::function<void(const PlaybackSamples*)>& dropping) {
    // Each pass drops the lowest lastUse. With 3 MB used before 2 MB and a budget of 4 MB, the 3
    // MB go and the loop ends.
    while (m_keptBytes > budget) {
        auto oldest = m_ready.end();
        for (auto it = m_ready.begin(); it != m_ready.end(); ++it) {
            const PlaybackSamples* samples = it->second.samples.get();
            if (samples->samples.empty() || inUse(samples)) continue;
            if (oldest == m_ready.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == m_ready.end()) return;  // all that is left is playing
        const PlaybackSamples* samples = oldest->second.samples.get();
        if (dropping) dropping(samples);
        m_keptBytes -= samples->samples.size() * sizeof(std::int16_t);
        m_ready.erase(oldest);
    }
}

void PlaybackSampleStore::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        const auto [source, sound] = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        // Runs unlocked, so request() and collect() do not wait for a decode.
        auto samples = std::make_unique<const PlaybackSamples>(decodeForPlayback(*sound, m_channels, &m_cancel));
        lock.lock();
        m_done.emplace_back(source, std::move(samples));
        if (m_finished) {
            // The result is in m_done and the mutex is free, so a caller woken here can collect at
            // once.
            lock.unlock();
            m_finished();
            lock.lock();
        }
    }
}

}  // namespace huruf
