#include "platform/player/sdl_sound_output.h"

#include <algorithm>
#include <atomic>
#include <ostream>

#include "platform/content/playback_format.h"

namespace huruf {

namespace {

constexpr int kBufferFrames = 1024;

// The event that wakes the frame loop when a decode or a voice finishes, or when the
// device has been idle long enough; the loop passes it over, and the runtime then polls us.
std::atomic<Uint32> g_wakeEvent{0};

void wakeTheLoop() {
    SDL_Event event{};
    event.type = g_wakeEvent.load();
    if (event.type != 0) SDL_PushEvent(&event);
}

Uint32 idleTimerDone(Uint32, void*) {
    wakeTheLoop();
    return 0;
}

// Holds the device's thread out of the voices while the frame loop changes them.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : m_device(device) {
        if (m_device) SDL_LockAudioDevice(m_device);
    }
    ~DeviceLock() {
        if (m_device) SDL_UnlockAudioDevice(m_device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID m_device;
};

}  // namespace

SdlSoundOutput::EventQueue::EventQueue() : held(SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {}

SdlSoundOutput::EventQueue::~EventQueue() {
    if (held) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

SdlSoundOutput::SdlSoundOutput(std::ostream& err, std::chrono::milliseconds idleClose)
    : m_err(err), m_idleCloseMs(std::uint64_t(std::max<std::int64_t>(idleClose.count(), 0))), m_store(wakeTheLoop) {
    if (g_wakeEvent.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type != Uint32(-1)) g_wakeEvent = type;
    }
}

SdlSoundOutput::~SdlSoundOutput() {
    if (m_idleTimer) SDL_RemoveTimer(m_idleTimer);
    if (m_open) closeDevice();
    if (m_subsystems) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
}

void SdlSoundOutput::fill(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlSoundOutput*>(self);
    if (mixVoices(output.m_voices, reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / sizeof(std::int16_t)))
        wakeTheLoop();
}

bool SdlSoundOutput::openDevice() {
    if (m_open) return true;
    if (m_failed) return false;
    if (!m_subsystems) {
        m_subsystems = SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0;
    }
    // The device takes the playback format as it is: SDL converts the mixed stream for the
    // card, so no sound is ever converted or resized here.
    SDL_AudioSpec want{};
    want.freq = content::kPlaybackRate;
    want.format = AUDIO_S16SYS;
    want.channels = content::kPlaybackChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlSoundOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_device = m_subsystems ? SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
    if (m_device == 0) {
        m_err << "huruf: no sound: " << SDL_GetError() << '\n';
        m_failed = true;
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    m_open = true;
    return true;
}

void SdlSoundOutput::closeDevice() {
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_open = false;
    m_voices.clear();
    m_idleSinceMs.reset();
}

void SdlSoundOutput::play(const PlaybackSamples& samples, const SoundKey& key) {
    if (samples.samples.empty() || !openDevice()) return;
    m_idleSinceMs.reset();
    const DeviceLock lock(m_device);
    auto on = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.key == key; });
    if (on != m_voices.end() && on->samples == &samples) {
        on->at = 0;  // from its beginning
        return;
    }
    // The key's old sound plays on to its end, no longer the key's.
    if (on != m_voices.end()) on->key.reset();
    m_voices.push_back({&samples, 0, key});
}

void SdlSoundOutput::started(const SoundAsset& sound, const SoundKey& key) {
    if (m_failed) return;
    if (const PlaybackSamples* samples = m_store.request(sound)) {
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
    const DeviceLock lock(m_device);
    m_voices.clear();
}

void SdlSoundOutput::poll() {
    for (const PlaybackSamples* samples : m_store.collect())
        if (!samples->problem.empty()) m_err << "huruf: " << samples->problem << '\n';
    if (!m_waiting.empty()) {
        std::vector<Waiting> waiting;
        waiting.swap(m_waiting);
        for (const Waiting& w : waiting) {
            if (const PlaybackSamples* samples = m_store.find(*w.sound))
                play(*samples, w.key);
            else
                m_waiting.push_back(w);
        }
    }
    closeWhenIdle();
}

void SdlSoundOutput::closeWhenIdle() {
    if (!m_open) return;
    if (channelsPlaying() > 0 || !m_waiting.empty()) {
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

int SdlSoundOutput::channelsPlaying() const {
    if (!m_open) return 0;
    const DeviceLock lock(m_device);
    return int(m_voices.size());
}

}  // namespace huruf
