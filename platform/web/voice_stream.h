#pragma once
// An Ogg Opus voice decoded for the page piece by piece, and converted for playback as the
// window converts it (the page has no threads: a long narration decoded at once would hold
// up its frames).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/content/opus_decoder.h"
#include "platform/content/sound_decoding.h"
#include "platform/sound/playback_converter.h"

namespace huruf {

class VoiceStream {
public:
    // Throws AssetFormatError when the file cannot be opened, std::length_error or
    // std::bad_alloc when its samples cannot be held.
    explicit VoiceStream(const SoundAsset& sound);
    VoiceStream(const VoiceStream&) = delete;
    VoiceStream& operator=(const VoiceStream&) = delete;

    // Decodes and converts at least `frames` more frames of the sound's own rate; whether
    // there is more.
    bool read(std::uint64_t frames);
    // What is converted so far, at the playback rate; it stays in place while more comes.
    std::span<const std::int16_t> converted() const;
    // Empty, or why the sound plays short or not at all, once it has ended.
    std::string problem() const;

private:
    std::string m_name;
    PlaybackConverter m_converter;
    content::PcmBlockSink m_sink;
    content::FrameCap m_cap;
    content::OpusStream m_stream;
    std::optional<content::DecodeEnd> m_end;
    std::vector<std::int16_t> m_whole;
    std::string m_problem;
};

}  // namespace huruf
