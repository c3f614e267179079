#pragma once
// Decodes a pack's sound block by block, in its own rate and channels, up to the frame
// count the loader measured and counted. A plain function: a host runs it where it likes,
// inline or on a thread of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "platform/content/content_pack.h"

namespace huruf::content {

// Takes the next block of interleaved 16-bit samples (whole frames); false stops decoding.
using PcmBlockSink = std::function<bool(std::span<const std::int16_t> samples)>;

enum class DecodeEnd {
    Whole,      // the stream's own end
    BrokeOff,   // damage ends the stream early: what came before it was passed on
    Gapped,     // damage left gaps in the stream: what lay around them was passed on
    RanLonger,  // the measured frame count was reached with more stream after it
    Stopped,    // the sink asked to stop
};

// Passes every frame of the sound to `sink`, never more than `sound.frames`. Throws
// AssetFormatError when the file cannot be decoded at all.
DecodeEnd decodeSound(const SoundAsset& sound, const PcmBlockSink& sink);

// Passes blocks on and counts their frames until a limit, which the decoders share.
class FrameCap {
public:
    FrameCap(std::uint64_t maxFrames, int channels, const PcmBlockSink& sink)
        : m_left(maxFrames), m_channels(static_cast<std::size_t>(channels)), m_sink(sink) {}
    // Passes what fits under the limit; false when decoding should end (the limit was
    // reached or the sink stopped), after which end() says why.
    bool pass(std::span<const std::int16_t> samples);
    DecodeEnd end(DecodeEnd otherwise) const { return m_end.value_or(otherwise); }

private:
    std::uint64_t m_left;
    std::size_t m_channels;
    const PcmBlockSink& m_sink;
    std::optional<DecodeEnd> m_end;
};

}  // namespace huruf::content
