/*
 * Encodes a sine with libvorbis and wraps it in Ogg pages with libogg, all in memory. Samples pass
 * through the encoder as blocks, then packets, then pages, which are appended to one string; the
 * three header packets have to go in before any audio. A second function takes such a file and
 * rewrites the length claimed by its last page, then renews the checksum so that only the length
 * is false.
 */
#include "ogg_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace huruf::test {

namespace {

// Copied at once, because the page points into the stream's own buffers, which later calls reuse.
void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string makeOgg(int channels, int sampleRate, int frames, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.1f) != 0) throw std::runtime_error("vorbis set-up");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing here closes the header pages, since Vorbis audio must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    };
    constexpr int kChunk = 1024;
    // The last chunk may be short: 3000 frames go in as 1024, 1024 and 952.
    for (int at = 0; at < frames; at += kChunk) {
        const int count = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < count; ++i) buffer[c][i] = 0.4f * std::sin(0.05f * float(at + i) * float(c + 1));
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    // Zero samples mark the end of the signal, so the encoder releases what it still holds and the
    // last page gets the exact length.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Torn down in reverse, since the encoder state refers to `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string withLastGranule(std::string ogg, std::int64_t granule) {
    const std::size_t at = ogg.rfind("OggS");
    if (at == std::string::npos) throw std::runtime_error("no Ogg page");
    // The granule position fills bytes 6 to 13 of the page, low byte first.
    for (int i = 0; i < 8; ++i) ogg[at + 6 + std::size_t(i)] = static_cast<char>(std::uint64_t(granule) >> (8 * i));
    ogg_page page;
    page.header = reinterpret_cast<unsigned char*>(ogg.data() + at);
    // 27 fixed bytes, then a table whose length is in byte 26.
    page.header_len = 27 + static_cast<unsigned char>(ogg[at + 26]);
    page.body = page.header + page.header_len;
    page.body_len = static_cast<long>(ogg.size() - at) - page.header_len;
    // Must follow the patch, as the checksum covers the header too.
    ogg_page_checksum_set(&page);
    return ogg;
}

}  // namespace huruf::test
