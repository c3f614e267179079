// The runtime's side of HTTP and the browser: a client's events become dispatches of their
// own at the next tick, and none runs once its request is dropped. Texts and reasons from
// outside become valid UTF-8 here, before any field holds them.

#include "platform/runtime/runtime.h"
#include "platform/runtime/valid_utf8.h"

namespace huruf {

namespace {

// Holds the client's request; dropping it cancels that request and silences the events
// already posted for it.
class PostedRequest final : public HttpRequest {
public:
    PostedRequest() : m_alive(std::make_shared<bool>(true)) {}
    ~PostedRequest() override { *m_alive = false; }
    const std::shared_ptr<bool>& alive() const { return m_alive; }
    std::unique_ptr<HttpRequest> inner;

private:
    std::shared_ptr<bool> m_alive;
};

// A handler that posts each call to the runtime instead of running it inside the client.
template <class... Args>
std::function<void(Args...)> posted(Runtime& runtime, const std::shared_ptr<bool>& alive,
                                    std::function<void(Args...)> handler) {
    if (!handler) return {};
    return [&runtime, alive, handler = std::move(handler)](Args... args) {
        runtime.post([alive, handler, ... args = std::move(args)]() mutable {
            if (*alive) handler(std::move(args)...);
        });
    };
}

// A handler of outside text that is given valid UTF-8 only.
std::function<void(std::string)> validated(std::function<void(std::string)> handler) {
    if (!handler) return {};
    return [handler = std::move(handler)](std::string text) { handler(validUtf8(text)); };
}

constexpr const char* kNoNetwork = "no network on this device";

}  // namespace

std::unique_ptr<HttpRequest> Runtime::fetchText(const std::string& url, TextRequestHandlers handlers) {
    auto request = std::make_unique<PostedRequest>();
    TextRequestHandlers relayed{posted(*this, request->alive(), validated(std::move(handlers.onComplete))),
                                posted(*this, request->alive(), validated(std::move(handlers.onError)))};
    if (m_services.http)
        request->inner = m_services.http->getText(url, std::move(relayed));
    else if (relayed.onError)
        relayed.onError(kNoNetwork);
    return request;
}

std::unique_ptr<HttpRequest> Runtime::fetchPicture(const std::string& url, PictureRequestHandlers handlers) {
    auto request = std::make_unique<PostedRequest>();
    PictureRequestHandlers relayed{posted(*this, request->alive(), std::move(handlers.onProgress)),
                                   posted(*this, request->alive(), std::move(handlers.onComplete)),
                                   posted(*this, request->alive(), validated(std::move(handlers.onError)))};
    if (m_services.http)
        request->inner = m_services.http->getPicture(url, std::move(relayed));
    else if (relayed.onError)
        relayed.onError(kNoNetwork);
    return request;
}

bool Runtime::openInBrowser(const std::string& url) { return m_services.browser && m_services.browser->open(url); }

std::unique_ptr<Bitmap> Runtime::createBitmap(Picture picture) {
    return std::make_unique<Bitmap>(*this, picture.width, picture.height, std::move(picture.rgba));
}

}  // namespace huruf
