#pragma once
// HTTP through the page's fetch: the page reads the body as it arrives, counting its bytes
// against the same caps as the desktop client, and hands it over whole; pictures are decoded
// here with the same checks. Completions reach the app at the next tick (Runtime::post).

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/http/http_client.h"
#include "platform/http/http_limits.h"

namespace huruf {

class FetchHttpClient : public HttpClient {
public:
    using Post = std::function<void(std::function<void()>)>;
    FetchHttpClient(Post post, HttpLimits limits = {});
    ~FetchHttpClient() override;

    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override;
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override;

    // The page's answers for request `id`; one for a request already cancelled does nothing.
    void progress(int id, double received, double expected);
    void done(int id, std::string body);
    void failed(int id, std::string reason);
    bool transfersUnderWay() const { return !m_transfers.empty(); }

    // The client the page's answers go to (one per module).
    static FetchHttpClient* current();

private:
    struct Transfer {
        TextRequestHandlers text;
        PictureRequestHandlers picture;
        bool isPicture = false;
    };
    class Request;
    int begin(const std::string& url, Transfer transfer);
    void cancel(int id);

    Post m_post;
    HttpLimits m_limits;
    int m_nextId = 0;
    std::unordered_map<int, Transfer> m_transfers;
};

}  // namespace huruf
