#include "platform/host/deferred_http_client.h"

#include <variant>

namespace huruf {

// A request not yet handed over: what it asks for, and once handed over, the real request.
struct DeferredHttpClient::Kept {
    std::string url;
    std::variant<TextRequestHandlers, PictureRequestHandlers> handlers;
    std::unique_ptr<HttpRequest> real;
};

namespace {

// The caller's handle; destroying it drops the kept request or cancels the real one.
class KeptRequest final : public HttpRequest {
public:
    explicit KeptRequest(std::shared_ptr<DeferredHttpClient::Kept> kept) : m_kept(std::move(kept)) {}

private:
    std::shared_ptr<DeferredHttpClient::Kept> m_kept;
};

void fail(DeferredHttpClient::Kept& kept, const std::string& reason) {
    std::visit(
        [&](auto& handlers) {
            if (handlers.onError) handlers.onError(reason);
        },
        kept.handlers);
}

}  // namespace

DeferredHttpClient::DeferredHttpClient(Maker make) : m_make(std::move(make)) {}

DeferredHttpClient::~DeferredHttpClient() = default;

std::unique_ptr<HttpRequest> DeferredHttpClient::getText(const std::string& url, TextRequestHandlers handlers) {
    if (m_client) return m_client->getText(url, std::move(handlers));
    auto kept = std::make_shared<Kept>(Kept{url, std::move(handlers), nullptr});
    m_kept.push_back(kept);
    return std::make_unique<KeptRequest>(std::move(kept));
}

std::unique_ptr<HttpRequest> DeferredHttpClient::getPicture(const std::string& url, PictureRequestHandlers handlers) {
    if (m_client) return m_client->getPicture(url, std::move(handlers));
    auto kept = std::make_shared<Kept>(Kept{url, std::move(handlers), nullptr});
    m_kept.push_back(kept);
    return std::make_unique<KeptRequest>(std::move(kept));
}

void DeferredHttpClient::poll() {
    if (!m_client && !m_kept.empty() && !m_tried) {
        m_tried = true;
        m_client = m_make(m_problem);
        if (m_client) m_problem.clear();
    }
    // Handed over (or failed) in the order they were made; a handler may make new requests,
    // which go straight to the client or, when there is none, fail on the next poll.
    std::vector<std::weak_ptr<Kept>> kept;
    kept.swap(m_kept);
    for (const auto& weak : kept) {
        const auto request = weak.lock();
        if (!request) continue;  // its handle is gone: cancelled before it started
        if (!m_client) {
            fail(*request, m_problem);
            continue;
        }
        request->real = std::visit(
            [&](auto& handlers) -> std::unique_ptr<HttpRequest> {
                if constexpr (std::is_same_v<std::decay_t<decltype(handlers)>, TextRequestHandlers>)
                    return m_client->getText(request->url, std::move(handlers));
                else
                    return m_client->getPicture(request->url, std::move(handlers));
            },
            request->handlers);
    }
    if (m_client) m_client->poll();
}

bool DeferredHttpClient::transfersUnderWay() const {
    for (const auto& weak : m_kept)
        if (!weak.expired()) return true;
    return m_client && m_client->transfersUnderWay();
}

void DeferredHttpClient::waitForActivity(int timeoutMs) {
    if (m_client) m_client->waitForActivity(timeoutMs);
}

}  // namespace huruf
