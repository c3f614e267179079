#pragma once
// A real HTTP server on 127.0.0.1 for tests (support/fault_server.py, run with Python): it
// answers well or badly as its routes say. It lives as long as this object.

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>

#include "platform/http/curl_http_client.h"

namespace huruf::test {

class FaultServer {
public:
    FaultServer();
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

// An address on 127.0.0.1 where nothing listens.
std::string unreachableUrl(const std::string& path);

// Limits small enough that the slow cases end within a second or two.
HttpLimits quickLimits();

// A libcurl client whose requests for some addresses go to others instead: the app asks
// for its content server, the test answers from its own.
class RoutedHttpClient final : public PolledHttpClient {
public:
    explicit RoutedHttpClient(HttpLimits limits = quickLimits()) : m_client(limits) {}
    void route(const std::string& from, const std::string& to) { m_routes[from] = to; }
    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override {
        return m_client.getText(routed(url), std::move(handlers));
    }
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override {
        return m_client.getPicture(routed(url), std::move(handlers));
    }
    void poll() override { m_client.poll(); }
    bool transfersUnderWay() const override { return m_client.transfersUnderWay(); }
    void waitForActivity(int timeoutMs) override { m_client.waitForActivity(timeoutMs); }

private:
    std::string routed(const std::string& url) const {
        auto it = m_routes.find(url);
        return it == m_routes.end() ? url : it->second;
    }
    CurlHttpClient m_client;
    std::map<std::string, std::string> m_routes;
};

// Polls until no transfer is under way, at most `seconds`.
void pollUntilIdle(PolledHttpClient& client, double seconds = 10);

}  // namespace huruf::test
