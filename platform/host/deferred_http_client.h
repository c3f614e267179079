#pragma once
// An HTTP client that makes its real client only when a transfer must move: requests are
// kept until the first poll() and then handed over, so a run that never moves the network
// never loads the client's libraries. When the client cannot be made, every kept request
// and every later one fails with the reason.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/polled_http_client.h"

namespace huruf {

class DeferredHttpClient final : public PolledHttpClient {
public:
    // Makes the real client, or returns null with the reason in its argument.
    using Maker = std::function<std::unique_ptr<PolledHttpClient>(std::string& problem)>;
    explicit DeferredHttpClient(Maker make);
    ~DeferredHttpClient() override;

    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override;
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override;
    void poll() override;
    bool transfersUnderWay() const override;
    void waitForActivity(int timeoutMs) override;

    // Why the real client could not be made, once poll() tried; empty while it could.
    const std::string& problem() const { return m_problem; }
    bool started() const { return m_client != nullptr; }

    struct Kept;

private:
    Maker m_make;
    bool m_tried = false;
    std::string m_problem;
    std::unique_ptr<PolledHttpClient> m_client;
    std::vector<std::weak_ptr<Kept>> m_kept;
};

}  // namespace huruf
