#pragma once
// Decodes the pixels of a pack's images on helper threads while the loader reads on: the
// pictures are a large part of a pack's start-up, and the symbols that follow them in the
// load do not need their pixels.

#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/content/pack_files.h"

namespace huruf::content {

// One image file to decode, and where a failure in it is reported.
struct ImageDecoding {
    ImageAsset* image;
    std::string pointer, path;
    PackFile file;  // let go once its pixels are decoded
};

// The web build has no threads (and its library no std::jthread): its loader decodes alone.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define HURUF_DECODE_ON_HELPERS 1
#endif

class PixelDecoding {
public:
    // Starts helpers on `work` when there is enough of it; `work` must stay as it is until
    // the decoding is finished or destroyed.
    explicit PixelDecoding(std::vector<ImageDecoding>& work);
    PixelDecoding(const PixelDecoding&) = delete;
    PixelDecoding& operator=(const PixelDecoding&) = delete;

    // Decodes what the helpers have not taken, waits for them, and throws the first failure
    // in document order, whichever thread met it, as a ContentError naming `file`.
    void finish(const std::string& file);

private:
    void decodeSome();

    std::vector<ImageDecoding>& m_work;
    std::vector<std::exception_ptr> m_failures;
    std::atomic<std::size_t> m_next{0};
#ifdef HURUF_DECODE_ON_HELPERS
    std::vector<std::jthread> m_helpers;  // last, so that they are joined before the rest goes
#endif
};

}  // namespace huruf::content
