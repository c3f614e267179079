// HTTP events and the browser as behaviours see them: each event a dispatch of its own at
// the next tick, none after its request is dropped, and a device without the platform part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "runtime_harness.h"

namespace huruf::test {
namespace {

// Keeps the handlers it is given, for the test to call as a client's transfer would.
class FakeHttp final : public HttpClient {
public:
    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override {
        urls.push_back(url);
        text = std::move(handlers);
        return std::make_unique<Cancels>(cancelled);
    }
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override {
        urls.push_back(url);
        picture = std::move(handlers);
        return std::make_unique<Cancels>(cancelled);
    }
    std::vector<std::string> urls;
    TextRequestHandlers text;
    PictureRequestHandlers picture;
    int cancelled = 0;

private:
    struct Cancels final : HttpRequest {
        explicit Cancels(int& count) : count(count) {}
        ~Cancels() override { ++count; }
        int& count;
    };
};

class FakeBrowser final : public BrowserOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;
};

const std::string kPack = packText(R"("RootClip": {"frames": 1})");

TEST(Fetch, EventsArriveAsDispatchesAtTheNextTickUntilTheRequestIsDropped) {
    FakeHttp http;
    RuntimeHarness h(kPack);
    h.setHttp(&http);
    Runtime& rt = h.start();
    Clip& root = rt.root();

    std::unique_ptr<HttpRequest> request = root.runtime().fetchPicture(
        "http://127.0.0.1/a.jpg",
        {.onProgress = [&](std::uint64_t got, std::uint64_t of) { say(root, std::to_string(got) + "/" + std::to_string(of)); },
         .onComplete = [&](Picture p) { say(root, "picture " + std::to_string(p.width) + "x" + std::to_string(p.height)); },
         .onError = [&](std::string why) { say(root, "error " + why); }});
    EXPECT_EQ(http.urls, std::vector<std::string>{"http://127.0.0.1/a.jpg"});

    http.picture.onProgress(10, 40);
    http.picture.onComplete(Picture{2, 3, std::vector<std::uint8_t>(24)});
    EXPECT_TRUE(h.lines().empty());  // nothing runs inside the client's call
    h.tick();
    EXPECT_EQ(h.lines(), (std::vector<std::string>{"log 10/40", "log picture 2x3"}));

    h.clearLines();
    http.picture.onError("late");
    request.reset();  // dropped before the next tick: the posted event is silenced
    EXPECT_EQ(http.cancelled, 1);
    h.tick();
    EXPECT_TRUE(h.lines().empty());
}

TEST(Fetch, WithoutANetworkARequestFailsAtTheNextTick) {
    RuntimeHarness h(kPack);
    Runtime& rt = h.start();
    Clip& root = rt.root();
    auto request = root.runtime().fetchText("http://127.0.0.1/t.txt", {.onComplete = [&](std::string) { say(root, "text"); },
                                                                        .onError = [&](std::string) { say(root, "failed"); }});
    EXPECT_TRUE(h.lines().empty());
    h.tick();
    EXPECT_EQ(h.lines(), std::vector<std::string>{"log failed"});
}

TEST(Fetch, BrowserOpensOrSaysItCouldNot) {
    FakeBrowser browser;
    RuntimeHarness with(kPack);
    with.setBrowser(&browser);
    EXPECT_TRUE(with.start().root().runtime().openInBrowser("https://example.org/"));
    browser.answer = false;
    EXPECT_FALSE(with.root().runtime().openInBrowser("https://example.org/b"));
    EXPECT_EQ(browser.opened.size(), 2u);

    RuntimeHarness without(kPack);
    EXPECT_FALSE(without.start().root().runtime().openInBrowser("https://example.org/"));
}

}  // namespace
}  // namespace huruf::test
