#pragma once
// What a fetch may cost. A content server is outside our control, so every transfer is
// bounded in time, in redirects, in protocols and in bytes.

#include <cstddef>

namespace huruf {

struct HttpLimits {
    long connectTimeoutMs = 10'000;
    // A transfer slower than this many bytes a second for lowSpeedSeconds is abandoned.
    long lowSpeedBytesPerSecond = 100;
    long lowSpeedSeconds = 20;
    // The whole transfer, connection to last byte: a server that trickles just above the
    // low-speed limit still ends here.
    long pictureDeadlineMs = 60'000;
    long textDeadlineMs = 20'000;
    long maxRedirects = 3;
    // Bodies are counted as they arrive: a length the server leaves out or lies about does
    // not get past these.
    std::size_t maxTextBytes = 64 * 1024;
    std::size_t maxPictureBytes = 8 * 1024 * 1024;
    // Pictures wider or taller than this are refused before decoding.
    int maxPictureSide = 4096;
};

}  // namespace huruf
