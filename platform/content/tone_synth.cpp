#include "platform/content/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/load_limits.h"

namespace huruf::content {

namespace {

std::size_t toneFrames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kToneSampleRate)); }

}  // namespace

void describeTone(double hz, double seconds, SoundAsset& sound) {
    sound.encoding = SoundEncoding::Tone;
    sound.toneHz = hz;
    sound.sampleRate = kToneSampleRate;
    sound.channels = 1;
    sound.seconds = seconds;
    sound.frames = toneFrames(seconds);
}

std::vector<std::int16_t> synthesiseTone(double hz, double seconds) {
    constexpr double kAmplitude = 0.5 * 32767;
    const std::size_t count = toneFrames(seconds);
    std::vector<std::int16_t> pcm(count);
    // A rotating phasor gives each next sample with four multiplications; it restarts
    // from an exact sine every block so that rounding errors cannot build up.
    constexpr std::size_t kBlock = 4096;
    const double step = 2 * std::numbers::pi * hz / kToneSampleRate;
    const double cosStep = std::cos(step), sinStep = std::sin(step);
    for (std::size_t start = 0; start < count; start += kBlock) {
        const double phase = step * static_cast<double>(start);
        double re = std::cos(phase), im = std::sin(phase);
        const std::size_t end = std::min(count, start + kBlock);
        for (std::size_t i = start; i < end; ++i) {
            pcm[i] = static_cast<std::int16_t>(std::lrint(kAmplitude * im));
            const double nextRe = re * cosStep - im * sinStep;
            im = re * sinStep + im * cosStep;
            re = nextRe;
        }
    }
    return pcm;
}

}  // namespace huruf::content
