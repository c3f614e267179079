#include "platform/player/sdl_sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

namespace huruf {

namespace {

constexpr int kFrequency = 22050;  // the pack's tones and most of its recordings
constexpr int kInitialChannels = 16;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

// A WAV file around 16-bit samples, which SDL_mixer converts to the device's format.
std::vector<std::uint8_t> wavOf(const SoundSamples& s) {
    const std::uint32_t bytes = std::uint32_t(s.count * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, std::uint16_t(s.channels));
    put32(out, std::uint32_t(s.sampleRate));
    put32(out, std::uint32_t(s.sampleRate * s.channels * 2));
    put16(out, std::uint16_t(s.channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, bytes);
    const std::size_t at = out.size();
    out.resize(at + bytes);
    for (std::size_t i = 0; i < s.count; ++i) {
        const auto v = std::uint16_t(s.data[i]);
        out[at + 2 * i] = std::uint8_t(v);
        out[at + 2 * i + 1] = std::uint8_t(v >> 8);
    }
    return out;
}

}  // namespace

SoundSamples samplesOf(const SoundAsset& sound) {
    const std::vector<std::int16_t>& samples = sound.samples();  // decoded on first use
    return {samples.data(), samples.size(), sound.sampleRate, sound.channels};
}

SdlSoundOutput::SdlSoundOutput(std::ostream& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        err << "huruf: no sound: " << SDL_GetError() << '\n';
        return;
    }
    Mix_AllocateChannels(kInitialChannels);
    m_open = true;
}

SdlSoundOutput::~SdlSoundOutput() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSoundOutput::chunkFor(const SoundAsset& sound) {
    auto it = m_chunks.find(&sound);
    if (it != m_chunks.end()) return it->second.get();
    const SoundSamples samples = samplesOf(sound);
    Mix_Chunk* chunk = nullptr;
    if (samples.count > 0 && samples.channels > 0 && samples.sampleRate > 0) {
        const std::vector<std::uint8_t> wav = wavOf(samples);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    }
    // A sound that cannot be made stays silent, and is not tried again.
    return m_chunks.emplace(&sound, std::unique_ptr<Mix_Chunk, ChunkRelease>(chunk)).first->second.get();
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

void SdlSoundOutput::started(const SoundAsset& sound, const SoundKey& key) {
    if (!m_open) return;
    Mix_Chunk* chunk = chunkFor(sound);
    if (!chunk) return;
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

void SdlSoundOutput::stoppedAll(int) {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    m_channels.clear();
}

int SdlSoundOutput::channelsPlaying() const { return m_open ? Mix_Playing(-1) : 0; }

}  // namespace huruf
