#pragma once
// A pack's sound decoded and converted for playback, by a plain function that a host runs
// where it likes: inline, or on a thread of its own.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/content/playback_format.h"
#include "platform/content/sound_decoding.h"

namespace huruf {

struct PlaybackSamples {
    std::vector<std::int16_t> samples;  // interleaved, at the playback rate
    // Empty, or why the sound plays short or not at all, for the host to log once.
    std::string problem;
};

// What a host logs for a sound (`name`, quoted as the log has it) whose decoding ended so;
// empty when it ended whole.
std::string playbackProblem(const std::string& name, content::DecodeEnd end);

// Decodes `sound` and converts it to the playback form in `channels` (1 or 2), never past
// the frame count the loader counted. Never throws: a sound that cannot be decoded or held has no samples and
// says why. A set `cancel` ends the work early (the samples are then incomplete).
PlaybackSamples decodeForPlayback(const SoundAsset& sound, int channels = content::kMaxPlaybackChannels,
                                  const std::atomic<bool>* cancel = nullptr);

}  // namespace huruf
