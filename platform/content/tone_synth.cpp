#include "tone_synth.h"

#include <cmath>
#include <numbers>

#include "load_limits.h"

namespace huruf::content {

void synthesiseTone(double hz, double seconds, SoundAsset& sound) {
    constexpr double kAmplitude = 0.5 * 32767;
    sound.sampleRate = kToneSampleRate;
    sound.channels = 1;
    sound.seconds = seconds;
    auto count = static_cast<std::size_t>(std::lround(seconds * kToneSampleRate));
    sound.pcm.resize(count);
    double step = 2 * std::numbers::pi * hz / kToneSampleRate;
    for (std::size_t i = 0; i < count; ++i)
        sound.pcm[i] = static_cast<std::int16_t>(std::lround(kAmplitude * std::sin(step * static_cast<double>(i))));
}

}  // namespace huruf::content
