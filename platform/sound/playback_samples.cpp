/*
 * Turns one sound into playback samples, streaming each decoded block through a PlaybackConverter,
 * and puts into words whatever went wrong. Damage that the decoder reports through its end value
 * keeps the samples made so far; an exception leaves none.
 */
#include "platform/sound/playback_samples.h"

#include <exception>

#include "platform/content/asset_format_error.h"
#include "platform/content/sound_decoding.h"
#include "platform/sound/playback_converter.h"

namespace huruf {

// Stopped gives no text, like Whole: a cancelled decode says nothing about the file.
std::string playbackProblem(const std::string& name, content::DecodeEnd end) {
    switch (end) {
        case content::DecodeEnd::BrokeOff: return name + " is damaged part way; it plays up to there";
        case content::DecodeEnd::Gapped: return name + " is damaged part way; it plays with the damaged part left out";
        case content::DecodeEnd::RanLonger:
            return name + " is damaged: its stream runs past its measured length; it plays up to there";
        case content::DecodeEnd::Whole:
        case content::DecodeEnd::Stopped: return "";
    }
    return "";
}

PlaybackSamples decodeForPlayback(const SoundAsset& sound, int channels, const std::atomic<bool>* cancel) {
    PlaybackSamples out;
    const std::string name = "sound \"" + sound.id + "\"";
    try {
        // Built inside the try, so a length too great to hold becomes a silent sound with a
        // problem.
        PlaybackConverter converter(sound.sampleRate, sound.channels, sound.frames, channels);
        const content::DecodeEnd end = content::decodeSound(sound, [&](std::span<const std::int16_t> block) {
            converter.take(block);
            // Checked after the block is taken. Relaxed order is enough, since the flag guards no
            // other data.
            return !(cancel && cancel->load(std::memory_order_relaxed));
        });
        out.samples = converter.finish();
        out.problem = playbackProblem(name, end);
    } catch (const content::AssetFormatError& e) {
        // The loader checked the headers, so this is damage past them: the sound stays
        // silent rather than stopping the app.
        out.samples = {};
        out.problem = name + " stays silent: its file " + e.what();
    } catch (const std::exception& e) {
        // Cleared so that a sound reported as silent has no partial samples.
        out.samples = {};
        out.problem = name + " stays silent: " + e.what();
    }
    return out;
}

}  // namespace huruf
