// The driver's own HTTP client: nothing is loaded until a poll has a request to move; kept
// requests reach the real client in order unless cancelled first, and a client that cannot
// be made fails each request with its reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/deferred_http_client.h"

namespace huruf::test {
namespace {

// Records what it is asked for; requests answer when the test says so.
class RecordingClient final : public PolledHttpClient {
public:
    struct Request final : HttpRequest {
        Request(RecordingClient& c, std::string u) : client(c), url(std::move(u)) {}
        ~Request() override { client.cancelled.push_back(url); }
        RecordingClient& client;
        std::string url;
    };
    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override {
        asked.push_back("text " + url);
        texts.push_back(std::move(handlers));
        return std::make_unique<Request>(*this, url);
    }
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers) override {
        asked.push_back("picture " + url);
        return std::make_unique<Request>(*this, url);
    }
    void poll() override { ++polls; }
    bool transfersUnderWay() const override { return !asked.empty(); }
    void waitForActivity(int) override {}

    std::vector<std::string> asked, cancelled;
    std::vector<TextRequestHandlers> texts;
    int polls = 0;
};

struct Made {
    int calls = 0;
    RecordingClient* client = nullptr;
};

DeferredHttpClient::Maker maker(Made& made, bool works = true) {
    return [&made, works](std::string& problem) -> std::unique_ptr<PolledHttpClient> {
        ++made.calls;
        if (!works) {
            problem = "cannot load module huruf-http.so: gone";
            return nullptr;
        }
        auto client = std::make_unique<RecordingClient>();
        made.client = client.get();
        return client;
    };
}

TEST(DeferredHttpClient, MakesTheClientOnlyWhenAPollHasARequestToMove) {
    Made made;
    DeferredHttpClient http(maker(made));
    http.poll();
    EXPECT_EQ(made.calls, 0) << "nothing to move";
    EXPECT_FALSE(http.transfersUnderWay());

    std::string body;
    auto first = http.getText("http://a/1", {.onComplete = [&](std::string b) { body = b; }, .onError = {}});
    auto second = http.getPicture("http://a/2", {});
    auto dropped = http.getText("http://a/3", {});
    EXPECT_EQ(made.calls, 0) << "kept, not made";
    EXPECT_TRUE(http.transfersUnderWay());
    dropped.reset();  // cancelled before it started: the client never sees it

    http.poll();
    ASSERT_EQ(made.calls, 1);
    EXPECT_EQ(made.client->asked, (std::vector<std::string>{"text http://a/1", "picture http://a/2"}));
    EXPECT_EQ(made.client->polls, 1);
    made.client->texts[0].onComplete("hello");
    EXPECT_EQ(body, "hello");

    // Later requests go straight to the client; destroying a handle cancels the real request.
    auto later = http.getText("http://a/4", {});
    EXPECT_EQ(made.client->asked.back(), "text http://a/4");
    second.reset();
    EXPECT_EQ(made.client->cancelled, (std::vector<std::string>{"http://a/2"}));
    http.poll();
    EXPECT_EQ(made.calls, 1);
}

TEST(DeferredHttpClient, AClientThatCannotBeMadeFailsEveryRequestWithTheReason) {
    Made made;
    DeferredHttpClient http(maker(made, false));
    std::vector<std::string> errors;
    auto onError = [&](std::string reason) { errors.push_back(reason); };
    auto text = http.getText("http://a/1", {.onComplete = {}, .onError = onError});
    auto picture = http.getPicture("http://a/2", {.onProgress = {}, .onComplete = {}, .onError = onError});
    http.poll();
    EXPECT_EQ(http.problem(), "cannot load module huruf-http.so: gone");
    EXPECT_EQ(errors, (std::vector<std::string>(2, http.problem())));
    EXPECT_FALSE(http.transfersUnderWay());

    auto again = http.getText("http://a/3", {.onComplete = {}, .onError = onError});
    http.poll();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(made.calls, 1) << "tried once";
}

}  // namespace
}  // namespace huruf::test
