/*
 * Describes a sine tone by its length and format when a pack is loaded, and computes its samples
 * later, block by block, handing them to a FrameCap that can end the work early.
 */
#include "platform/content/tone_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/content/load_limits.h"

namespace huruf::content {

namespace {

// Rounds to the nearest frame, so a product that falls just below a whole number does not lose
// one.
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

DecodeEnd synthesiseTone(double hz, std::uint64_t frames, FrameCap& cap) {
    // Half of the 16-bit range, so rounded samples stay within about 16384 either way.
    constexpr double kAmplitude = 0.5 * 32767;
    // A rotating phasor gives each next sample with four multiplications; it restarts
    // from an exact sine every block so that rounding errors cannot build up.
    constexpr std::size_t kBlock = 4096;
    std::array<std::int16_t, kBlock> block;
    const double step = 2 * std::numbers::pi * hz / kToneSampleRate;
    const double cosStep = std::cos(step), sinStep = std::sin(step);
    for (std::uint64_t start = 0; start < frames; start += kBlock) {
        // The phase counts from the start of the tone, not of the block, so neighbouring blocks
        // join without a jump.
        const double phase = step * static_cast<double>(start);
        double re = std::cos(phase), im = std::sin(phase);
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, frames - start));
        for (std::size_t i = 0; i < count; ++i) {
            block[i] = static_cast<std::int16_t>(std::lrint(kAmplitude * im));
            const double nextRe = re * cosStep - im * sinStep;
            im = re * sinStep + im * cosStep;
            re = nextRe;
        }
        if (!cap.pass(std::span(block.data(), count))) return cap.end(DecodeEnd::Whole);
    }
    return DecodeEnd::Whole;
}

}  // namespace huruf::content
