#pragma once
// The playback samples of a pack's sounds, made once per file (the sounds that name one
// file share them) on a thread of their own, so that a first play never holds the frame
// loop. Everything but the decoding happens on the caller's thread: results are handed
// over when the caller collects them. The caller bounds what is kept: the samples used
// longest ago go first, and are made again when next asked for.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/sound/playback_samples.h"

namespace huruf {

class PlaybackSampleStore {
public:
    // `finished` runs on the decoding thread after each decode, to wake the caller's loop;
    // samples are made in `channels` (1 or 2).
    explicit PlaybackSampleStore(std::function<void()> finished = {}, int channels = content::kMaxPlaybackChannels);
    // Ends a decode under way early and waits for the thread.
    ~PlaybackSampleStore();
    PlaybackSampleStore(const PlaybackSampleStore&) = delete;
    PlaybackSampleStore& operator=(const PlaybackSampleStore&) = delete;

    // The sound's samples once collected; until then null, and their decode is started if
    // it has not been.
    const PlaybackSamples* request(const SoundAsset& sound);
    // The sound's samples once collected, or null; starts nothing.
    const PlaybackSamples* find(const SoundAsset& sound);
    // Takes over the decodes finished since the last call; from now on find() and
    // request() return them. Returns them, each once.
    std::vector<const PlaybackSamples*> collect();
    // Decodes requested and not yet collected.
    std::size_t outstanding() const { return m_requested.size(); }

    // Bytes of the samples kept.
    std::size_t keptBytes() const { return m_keptBytes; }
    // Drops the samples asked for longest ago until at most `budget` bytes are kept,
    // passing over those `inUse` says are playing; `dropping` is told of each one just
    // before it goes. Samples that stay silent (none made) are kept: they cost nothing and
    // their problem is logged once.
    void keepWithin(std::size_t budget, const std::function<bool(const PlaybackSamples*)>& inUse,
                    const std::function<void(const PlaybackSamples*)>& dropping);

private:
    // Sounds that name one file share one view of it; a tone is its own source.
    using Source = const void*;
    static Source sourceOf(const SoundAsset& sound);
    void work();

    std::function<void()> m_finished;
    int m_channels;
    struct Kept {
        std::unique_ptr<const PlaybackSamples> samples;
        std::uint64_t lastUse = 0;
    };
    const PlaybackSamples* use(Kept& kept);

    std::unordered_map<Source, Kept> m_ready;
    std::uint64_t m_uses = 0;
    std::size_t m_keptBytes = 0;
    std::unordered_set<Source> m_requested;

    // Shared with the decoding thread, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<Source, const SoundAsset*>> m_queue;
    std::vector<std::pair<Source, std::unique_ptr<const PlaybackSamples>>> m_done;
    bool m_stopping = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;  // started with the first request
};

}  // namespace huruf
