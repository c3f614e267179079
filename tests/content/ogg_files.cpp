/*
 * Builds small Ogg files in memory and patches finished ones. makeOgg and makeOpus share one
 * course: set up an encoder and an Ogg stream, flush the header packets to pages, feed a sine
 * through in chunks while appending the pages that fill up, then flush the partly filled rest.
 * withLastGranule and withByte find a page by its "OggS" mark, change bytes in it and have
 * mendChecksum recompute its checksum, without which libogg would not accept the page.
 */
#include "ogg_files.h"

#include <opus.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace huruf::test {

namespace {

// The page only points into the stream's own buffers, which later calls on the stream may reuse,
// so its bytes are copied out at once.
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
    // Vorbis needs these three headers first and in this order. The flush after them ends their
    // last page early, so that audio starts on a fresh one.
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Takes out every block the encoder has ready. One block may yield no packet yet or several,
    // hence the inner loop, and pageout gives a page only once enough has gathered.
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
    // With 2500 frames the chunks are 1024, 1024 and 452. Channel c carries c + 1 times the base
    // frequency, so the channels differ.
    for (int at = 0; at < frames; at += kChunk) {
        const int count = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < count; ++i) buffer[c][i] = 0.4f * std::sin(0.05f * float(at + i) * float(c + 1));
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    // Writing zero frames tells the encoder that the input has ended. The drain after it gets the
    // remaining blocks, the last of them marked as the end of the stream.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string makeOpus(int channels, int frames, int serial) {
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(48000, channels, OPUS_APPLICATION_VOIP, &error);
    if (!encoder) throw std::runtime_error("opus set-up");
    opus_int32 lookahead = 0;
    opus_encoder_ctl(encoder, OPUS_GET_LOOKAHEAD(&lookahead));
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    std::string out;
    ogg_page page;
    // ogg_stream_packetin copies the bytes, so the string may die when this returns.
    auto packet = [&](std::string bytes, std::int64_t granule, bool first, bool last) {
        ogg_packet p{};
        p.packet = reinterpret_cast<unsigned char*>(bytes.data());
        p.bytes = static_cast<long>(bytes.size());
        p.b_o_s = first;
        p.e_o_s = last;
        p.granulepos = granule;
        ogg_stream_packetin(&stream, &p);
    };
    // Little-endian, as the Opus headers want it: le(48000, 4) gives the bytes 80 BB 00 00.
    auto le = [](std::uint32_t v, int bytes) {
        std::string b;
        for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i));
        return b;
    };
    // The identification header: version 1, channels, pre-skip, the input rate, no gain, the
    // plain mapping; then the comment header, each on a page of its own.
    packet("OpusHead" + std::string(1, '\1') + std::string(1, char(channels)) + le(std::uint32_t(lookahead), 2) +
               le(48000, 4) + le(0, 2) + std::string(1, '\0'),
           0, true, false);
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);
    packet("OpusTags" + le(4, 4) + "test" + le(0, 4), 0, false, false);
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    constexpr int kFrame = 960;  // 20 ms
    std::vector<opus_int16> pcm(std::size_t(kFrame * channels));
    std::vector<unsigned char> coded(4000);
    // The encoder delays its output by the look-ahead, so that many extra frames of silence push
    // the end of the sine out.
    const std::int64_t total = frames + lookahead;
    for (std::int64_t at = 0; at < total; at += kFrame) {
        for (int i = 0; i < kFrame; ++i)
            for (int c = 0; c < channels; ++c)
                pcm[std::size_t(i * channels + c)] =
                    at + i < frames ? opus_int16(12000 * std::sin(0.05 * double(at + i) * (c + 1))) : 0;
        const int size = opus_encode(encoder, pcm.data(), kFrame, coded.data(), int(coded.size()));
        if (size < 0) throw std::runtime_error("opus encode");
        // Granules include the pre-skip. For 960 frames and a look-ahead of 312, total is 1272:
        // the first packet ends at 960 and the last at 1272 rather than 1920, so a decoder trims
        // the padding and plays 1272 - 312 = 960 frames.
        const bool last = at + kFrame >= total;
        packet(std::string(reinterpret_cast<const char*>(coded.data()), std::size_t(size)),
               last ? total : at + kFrame, false, last);
        while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);
    ogg_stream_clear(&stream);
    opus_encoder_destroy(encoder);
    return out;
}

namespace {

// Sets the checksum of the page at `at`, which runs to the next page or the file's end.
void mendChecksum(std::string& ogg, std::size_t at) {
    // The search starts past this page's own mark, or it would find itself.
    const std::size_t next = ogg.find("OggS", at + 4);
    const std::size_t end = next == std::string::npos ? ogg.size() : next;
    ogg_page page;
    page.header = reinterpret_cast<unsigned char*>(ogg.data() + at);
    // A page header is 27 bytes plus a segment table, whose length stands in byte 26: with 2
    // segments the body starts at byte 29.
    page.header_len = 27 + static_cast<unsigned char>(ogg[at + 26]);
    page.body = page.header + page.header_len;
    page.body_len = static_cast<long>(end - at) - page.header_len;
    // Writes through the pointers above, straight into the string.
    ogg_page_checksum_set(&page);
}

}  // namespace

std::string withLastGranule(std::string ogg, std::int64_t granule) {
    const std::size_t at = ogg.rfind("OggS");
    if (at == std::string::npos) throw std::runtime_error("no Ogg page");
    // The granule position fills bytes 6 to 13 of the page header, lowest byte first. A granule of
    // -1 becomes eight FF bytes.
    for (int i = 0; i < 8; ++i) ogg[at + 6 + std::size_t(i)] = static_cast<char>(std::uint64_t(granule) >> (8 * i));
    mendChecksum(ogg, at);
    return ogg;
}

std::string withByte(std::string ogg, std::size_t at, char value) {
    // Finds the last page starting at or before `at`. It runs before the change, so even a byte of
    // the "OggS" mark can be replaced. `at` must lie inside the file.
    const std::size_t page = ogg.rfind("OggS", at);
    if (page == std::string::npos) throw std::runtime_error("no Ogg page");
    ogg[at] = value;
    mendChecksum(ogg, page);
    return ogg;
}

}  // namespace huruf::test
