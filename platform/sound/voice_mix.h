#pragma once
// The sounds on the sound card, added up into the device's buffer on its own thread: each
// voice is a sound's playback samples from a position; voices add, clipped to 16 bits, and
// a voice that reaches its end goes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sound/playback_samples.h"
#include "platform/sound/sound_mixer.h"

namespace huruf {

struct Voice {
    const PlaybackSamples* samples;
    std::size_t at = 0;           // the next sample value to play
    std::optional<SoundKey> key;  // what started it; none once that key started another sound
};

// Writes the next `count` sample values (interleaved) of `voices` into `out`, silence where
// none plays, and removes the voices that ended. Returns whether any did.
bool mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t count);

}  // namespace huruf
