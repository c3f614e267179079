/*
 * Tracks each page fetch by id from begin until it is answered or cancelled. The page's answers
 * are queued through m_post, and the handlers run from there, not inside the page's call. The
 * entry in m_transfers decides whether an answer still counts: it is looked up on arrival and
 * again when the posted work runs. Posted work holds a bare pointer to the client, which must
 * therefore still exist when that work runs.
 */
#include "platform/web/fetch_http_client.h"

#include <span>

#include "platform/image/image_decoder.h"
#include "platform/web/page_imports.h"

namespace huruf {

namespace {
FetchHttpClient* g_current = nullptr;
}

// Cancels its transfer when dropped, so no handler of it runs afterwards.
class FetchHttpClient::Request : public HttpRequest {
public:
    Request(FetchHttpClient& client, int id) : m_client(client), m_id(id) {}
    // Harmless after completion, when the id is no longer listed. The client must outlive its
    // requests, because this calls into it.
    ~Request() override { m_client.cancel(m_id); }

private:
    FetchHttpClient& m_client;
    int m_id;
};

FetchHttpClient::FetchHttpClient(Post post, HttpLimits limits) : m_post(std::move(post)), m_limits(limits) {
    g_current = this;
}

FetchHttpClient::~FetchHttpClient() {
    for (const auto& [id, transfer] : m_transfers) huruf_page_cancel_fetch(id);
    // A newer client may have taken over as current, and must not be unset by an older one going
    // away.
    if (g_current == this) g_current = nullptr;
}

FetchHttpClient* FetchHttpClient::current() { return g_current; }

std::unique_ptr<HttpRequest> FetchHttpClient::getText(const std::string& url, TextRequestHandlers handlers) {
    return std::make_unique<Request>(*this, begin(url, Transfer{std::move(handlers), {}, false}));
}

std::unique_ptr<HttpRequest> FetchHttpClient::getPicture(const std::string& url, PictureRequestHandlers handlers) {
    return std::make_unique<Request>(*this, begin(url, Transfer{{}, std::move(handlers), true}));
}

int FetchHttpClient::begin(const std::string& url, Transfer transfer) {
    const int id = ++m_nextId;
    const bool picture = transfer.isPicture;
    // Listed before the page is asked, so an answer given during the call itself would find its
    // entry.
    m_transfers.emplace(id, std::move(transfer));
    // The page's timeout covers the whole transfer: the connection's time and the slowest
    // body the desktop client accepts before it gives up.
    const double timeoutMs = double(m_limits.connectTimeoutMs) + double(m_limits.lowSpeedSeconds) * 1000;
    // The cap depends on the kind of transfer. Limits of 10000 ms and 30 s, for instance, would
    // give a timeout of 40000 ms.
    huruf_page_fetch(id, url.c_str(), double(picture ? m_limits.maxPictureBytes : m_limits.maxTextBytes), timeoutMs,
                     picture ? 1 : 0);
    return id;
}

void FetchHttpClient::cancel(int id) {
    // The page is told only if the transfer was still listed, so a second cancel does nothing.
    if (m_transfers.erase(id)) huruf_page_cancel_fetch(id);
}

void FetchHttpClient::progress(int id, double received, double expected) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end() || !it->second.isPicture) return;
    // The request can be dropped between this post and its run, hence the second lookup. The entry
    // stays listed, since more progress or the end is still to come.
    m_post([this, id, received, expected] {
        auto found = m_transfers.find(id);
        if (found != m_transfers.end() && found->second.picture.onProgress)
            found->second.picture.onProgress(std::uint64_t(received), std::uint64_t(expected));
    });
}

void FetchHttpClient::done(int id, std::string body) {
    if (!m_transfers.count(id)) return;
    m_post([this, id, body = std::move(body)]() mutable {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end()) return;
        // Moved out and erased before a handler runs: the handler may drop its own request or
        // begin another transfer, and either could invalidate the iterator.
        Transfer transfer = std::move(it->second);
        m_transfers.erase(it);
        if (!transfer.isPicture) {
            if (transfer.text.onComplete) transfer.text.onComplete(std::move(body));
            return;
        }
        // Decoded here, on the page's one thread: the web has no worker threads of ours.
        ImageError error;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
        auto picture = decodeJpeg(std::span(bytes, body.size()), ImageLimits{.maxSide = m_limits.maxPictureSide}, error);
        // A body that arrived whole but does not decode ends in onError, so a picture request gets
        // onComplete or onError, not both.
        if (!picture) {
            if (transfer.picture.onError) transfer.picture.onError(error.message);
            return;
        }
        if (transfer.picture.onComplete) transfer.picture.onComplete(std::move(*picture));
    });
}

// Takes the same path as done: the entry is removed first, then the error handler of the matching
// kind is called if one is set.
void FetchHttpClient::failed(int id, std::string reason) {
    if (!m_transfers.count(id)) return;
    m_post([this, id, reason = std::move(reason)] {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end()) return;
        Transfer transfer = std::move(it->second);
        m_transfers.erase(it);
        if (transfer.isPicture && transfer.picture.onError) transfer.picture.onError(reason);
        if (!transfer.isPicture && transfer.text.onError) transfer.text.onError(reason);
    });
}

}  // namespace huruf
