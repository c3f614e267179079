#include "platform/player/sdl_sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <ostream>

#include "platform/content/playback_format.h"

namespace huruf {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kBufferFrames = 1024;

// The event that wakes the frame loop when a decode or a channel finishes, or when the
// device has been idle long enough; the loop passes it over, and the runtime then polls us.
std::atomic<Uint32> g_wakeEvent{0};

void wakeTheLoop() {
    SDL_Event event{};
    event.type = g_wakeEvent.load();
    if (event.type != 0) SDL_PushEvent(&event);
}

void channelFinished(int) { wakeTheLoop(); }

Uint32 idleTimerDone(Uint32, void*) {
    wakeTheLoop();
    return 0;
}

}  // namespace

SdlSoundOutput::EventQueue::EventQueue() : held(SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {}

SdlSoundOutput::EventQueue::~EventQueue() {
    if (held) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

SdlSoundOutput::SdlSoundOutput(std::ostream& err, int channels, std::chrono::milliseconds idleClose,
                               std::size_t keptBytes)
    : m_err(err),
      m_speakers(channels == 1 ? 1 : 2),
      m_idleCloseMs(std::uint64_t(std::max<std::int64_t>(idleClose.count(), 0))),
      m_keptBytes(keptBytes),
      m_store(wakeTheLoop, m_speakers) {
    if (g_wakeEvent.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type != Uint32(-1)) g_wakeEvent = type;
    }
}

SdlSoundOutput::~SdlSoundOutput() {
    if (m_idleTimer) SDL_RemoveTimer(m_idleTimer);
    if (m_open) Mix_HaltChannel(-1);
    m_chunks.clear();
    if (m_open) Mix_CloseAudio();
    if (m_subsystems) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
}

bool SdlSoundOutput::openDevice() {
    if (m_open) return true;
    if (m_failed) return false;
    if (!m_subsystems) {
        m_subsystems = SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0;
    }
    // The device takes the playback format as it is: SDL converts the mixed stream for the
    // card, so no sound is ever converted or resized by the mixer.
    if (!m_subsystems || Mix_OpenAudioDevice(content::kPlaybackRate, AUDIO_S16SYS, m_speakers,
                                             kBufferFrames, nullptr, 0) != 0) {
        m_err << "huruf: no sound: " << SDL_GetError() << '\n';
        m_failed = true;
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    Mix_ChannelFinished(channelFinished);
    m_open = true;
    return true;
}

void SdlSoundOutput::closeDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    m_open = false;
    m_channels.clear();
    m_hostChannel = -1;
    m_idleSinceMs.reset();
}

Mix_Chunk* SdlSoundOutput::chunkFor(const PlaybackSamples& samples) {
    auto it = m_chunks.find(&samples);
    if (it != m_chunks.end()) return it->second.get();
    Mix_Chunk* chunk = nullptr;
    const std::size_t bytes = samples.samples.size() * sizeof(std::int16_t);
    // The mixer plays our buffer as it is, in the device's format: what it holds is exactly
    // what the loader counted (its budget keeps that far under the mixer's 4 GiB).
    if (bytes > 0 && bytes <= UINT32_MAX)
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.samples.data())),
                                  Uint32(bytes));
    // A sound that cannot be made stays silent, and is not tried again.
    return m_chunks.emplace(&samples, std::unique_ptr<Mix_Chunk, ChunkRelease>(chunk)).first->second.get();
}

int SdlSoundOutput::playOnFreeChannel(Mix_Chunk* chunk) {
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel is busy: open more rather than cut a sound short.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    return channel;
}

void SdlSoundOutput::play(const PlaybackSamples& samples, const SoundKey& key) {
    if (samples.samples.empty() || !openDevice()) return;
    Mix_Chunk* chunk = chunkFor(samples);
    if (!chunk) return;
    m_idleSinceMs.reset();
    // Forget channels that have finished or moved on to another sound.
    std::erase_if(m_channels, [](const OnChannel& c) { return !Mix_Playing(c.channel); });
    auto on = std::find_if(m_channels.begin(), m_channels.end(), [&](const OnChannel& c) { return c.key == key; });
    if (on != m_channels.end() && Mix_GetChunk(on->channel) == chunk) {
        Mix_PlayChannel(on->channel, chunk, 0);  // from its beginning
        return;
    }
    if (on != m_channels.end()) m_channels.erase(on);
    const int channel = playOnFreeChannel(chunk);
    if (channel < 0) return;
    std::erase_if(m_channels, [&](const OnChannel& c) { return c.channel == channel; });
    m_channels.push_back({key, channel});
}

void SdlSoundOutput::started(const SoundAsset& sound, const SoundKey& key) {
    if (m_failed) return;
    const PlaybackSamples* samples = m_paused ? nullptr : m_store.request(sound);
    if (samples) {
        play(*samples, key);
        return;
    }
    // Starts when its samples are ready; a restart meanwhile still starts it once, from
    // its beginning.
    const bool already = std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.key == key; });
    if (!already) m_waiting.push_back({key, &sound});
}

void SdlSoundOutput::stoppedAll(int) {
    // A sound still waiting for its samples counts as playing: it never starts.
    m_waiting.clear();
    if (!m_open) return;
    Mix_HaltChannel(-1);
    m_channels.clear();
}

void SdlSoundOutput::poll() {
    bool made = false;
    for (const PlaybackSamples* samples : m_store.collect()) {
        made = true;
        ++m_samplesMade;
        if (!samples->problem.empty()) m_err << "huruf: " << samples->problem << '\n';
    }
    if (m_hostWaiting) {
        if (const PlaybackSamples* samples = m_store.request(*m_hostWaiting)) {
            m_hostWaiting = nullptr;
            playHostSound(*samples);
        }
    }
    if (!m_waiting.empty() && !m_paused) {
        std::vector<Waiting> waiting;
        waiting.swap(m_waiting);
        for (const Waiting& w : waiting) {
            // A request, not a look-up: samples dropped meanwhile are made again.
            if (const PlaybackSamples* samples = m_store.request(*w.sound))
                play(*samples, w.key);
            else
                m_waiting.push_back(w);
        }
    }
    if (made) keepSamplesWithinBudget();
    closeWhenIdle();
}

// Only new samples raise what is kept, so this runs once they are collected and the sounds
// waiting for them have started.
void SdlSoundOutput::keepSamplesWithinBudget() {
    if (m_store.keptBytes() <= m_keptBytes) return;
    std::unordered_set<const Mix_Chunk*> playing;
    if (m_open)
        for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c)
            if (Mix_Playing(c)) playing.insert(Mix_GetChunk(c));
    const auto chunkOf = [this](const PlaybackSamples* samples) {
        auto it = m_chunks.find(samples);
        return it == m_chunks.end() ? nullptr : it->second.get();
    };
    m_store.keepWithin(
        m_keptBytes, [&](const PlaybackSamples* samples) { return playing.contains(chunkOf(samples)); },
        [this](const PlaybackSamples* samples) { m_chunks.erase(samples); });
}

void SdlSoundOutput::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (!m_open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlSoundOutput::startHostSound(const SoundAsset& sound) {
    stopHostSound();
    if (m_failed) return;
    if (const PlaybackSamples* samples = m_store.request(sound))
        playHostSound(*samples);
    else
        m_hostWaiting = &sound;
}

void SdlSoundOutput::playHostSound(const PlaybackSamples& samples) {
    if (samples.samples.empty() || !openDevice()) return;
    Mix_Chunk* chunk = chunkFor(samples);
    if (!chunk) return;
    m_idleSinceMs.reset();
    // A free channel is never a paused one (those still count as playing), and the app's
    // keyed channels do not include it, so the app's sounds neither meet nor restart it.
    m_hostChannel = playOnFreeChannel(chunk);
    m_hostChunk = chunk;
    if (m_hostChannel >= 0) std::erase_if(m_channels, [&](const OnChannel& c) { return c.channel == m_hostChannel; });
}

void SdlSoundOutput::stopHostSound() {
    m_hostWaiting = nullptr;
    if (hostSoundPlaying()) Mix_HaltChannel(m_hostChannel);
    m_hostChannel = -1;
}

bool SdlSoundOutput::hostSoundPlaying() const {
    return m_open && m_hostChannel >= 0 && Mix_Playing(m_hostChannel) && Mix_GetChunk(m_hostChannel) == m_hostChunk &&
           !Mix_Paused(m_hostChannel);
}

int SdlSoundOutput::channelsPaused() const {
    if (!m_open) return 0;
    int count = 0;
    for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c)
        if (Mix_Playing(c) && Mix_Paused(c)) ++count;
    return count;
}

void SdlSoundOutput::closeWhenIdle() {
    if (!m_open) return;
    if (Mix_Playing(-1) > 0 || !m_waiting.empty() || m_hostWaiting) {
        m_idleSinceMs.reset();
        return;
    }
    const std::uint64_t now = SDL_GetTicks64();
    if (!m_idleSinceMs) {
        m_idleSinceMs = now;
        if (m_idleTimer) SDL_RemoveTimer(m_idleTimer);
        // A little past the idle time, so that the poll it causes finds the time gone by;
        // by then the last sound's tail has long left the buffers, so closing is silent.
        m_idleTimer = SDL_AddTimer(Uint32(std::min<std::uint64_t>(m_idleCloseMs + 20, 1u << 30)), idleTimerDone, nullptr);
        return;
    }
    if (now - *m_idleSinceMs >= m_idleCloseMs) closeDevice();
}

int SdlSoundOutput::channelsPlaying() const { return m_open ? Mix_Playing(-1) : 0; }

}  // namespace huruf
