#pragma once
// The HTTP client on libcurl's multi interface: every transfer runs inside poll() on the
// loop's thread, none blocks, and every limit of HttpLimits holds for each one. Pictures
// are decoded on a worker thread; poll() hands each out once it is ready.
//
// A host creates one, hands it to the runtime's services, and calls poll() once a frame
// (the windowed player before each advance; the headless driver while it settles).

#include <memory>

#include "platform/http/http_limits.h"
#include "platform/http/polled_http_client.h"

namespace huruf {

class CurlHttpClient final : public PolledHttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override;
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override;
    void poll() override;
    bool transfersUnderWay() const override;
    void waitForActivity(int timeoutMs) override;

    struct Core;

private:
    std::shared_ptr<Core> m_core;
};

}  // namespace huruf
