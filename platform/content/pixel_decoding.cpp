#include "platform/content/pixel_decoding.h"

#include <algorithm>
#include <memory>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_loader.h"
#include "platform/content/image_header.h"

namespace huruf::content {

namespace {

#ifdef HURUF_DECODE_ON_HELPERS
// How many helpers decode a pack's images while the loader's own thread reads on; it joins
// them when it is done. A few pictures are not worth a thread.
unsigned helperThreads(std::size_t files) {
    constexpr std::size_t kFilesPerThread = 8, kMaxThreads = 8;
    const std::size_t wanted = std::clamp<std::size_t>(files / kFilesPerThread, 1, kMaxThreads);
    return unsigned(std::min<std::size_t>(wanted, std::max(1u, std::thread::hardware_concurrency()))) - 1;
}
#endif

}  // namespace

PixelDecoding::PixelDecoding(std::vector<ImageDecoding>& work) : m_work(work), m_failures(work.size()) {
#ifdef HURUF_DECODE_ON_HELPERS
    const unsigned helpers = helperThreads(work.size());
    m_helpers.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t) m_helpers.emplace_back([this] { decodeSome(); });
#endif
}

void PixelDecoding::decodeSome() {
    for (std::size_t i = m_next++; i < m_work.size(); i = m_next++) {
        ImageDecoding& one = m_work[i];
        try {
            one.image->pixels = std::make_shared<const Picture>(decodeImagePixels(one.file.data()));
        } catch (...) {
            m_failures[i] = std::current_exception();
        }
        one.file = PackFile{};
    }
}

void PixelDecoding::finish(const std::string& file) {
    decodeSome();
#ifdef HURUF_DECODE_ON_HELPERS
    m_helpers.clear();  // joins them
#endif
    for (std::size_t i = 0; i < m_work.size(); ++i) {
        if (!m_failures[i]) continue;
        try {
            std::rethrow_exception(m_failures[i]);
        } catch (const AssetFormatError& e) {
            throw ContentError(file, m_work[i].pointer, "file \"" + m_work[i].path + "\" " + e.what());
        }
    }
}

}  // namespace huruf::content
