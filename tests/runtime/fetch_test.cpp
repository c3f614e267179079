// HTTP events and the browser as behaviours see them: each event a dispatch of its own at
// the next tick, none after its request is dropped, and a device without the platform part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "platform/runtime/loaders.h"
#include "platform/http/polled_http_client.h"
#include "platform/timer/clock.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// Keeps the handlers it is given, for the test to call as a client's transfer would.
class FakeHttp final : public PolledHttpClient {
public:
    void poll() override {}
    bool transfersUnderWay() const override { return false; }
    void waitForActivity(int) override {}
    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override {
        urls.push_back(url);
        cancelledBefore.push_back(cancelled);
        text = std::move(handlers);
        return std::make_unique<Cancels>(cancelled);
    }
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override {
        urls.push_back(url);
        cancelledBefore.push_back(cancelled);
        picture = std::move(handlers);
        return std::make_unique<Cancels>(cancelled);
    }
    std::vector<std::string> urls;
    TextRequestHandlers text;
    PictureRequestHandlers picture;
    int cancelled = 0;
    std::vector<int> cancelledBefore;  // `cancelled` when each request was made

private:
    struct Cancels final : HttpRequest {
        explicit Cancels(int& count) : count(count) {}
        ~Cancels() override { ++count; }
        int& count;
    };
};

// A runtime on a device without network or browser: no host but the test.
struct BareRuntime {
    explicit BareRuntime(const std::string& pack) : pack(packFromJson(pack)) {}
    std::unique_ptr<ContentPack> pack;
    VirtualClock clock;
    std::vector<std::string> lines;
    struct Log final : DebugLog {
        explicit Log(std::vector<std::string>& lines) : lines(lines) {}
        void write(std::string_view m) override { lines.push_back("log " + std::string(m)); }
        std::vector<std::string>& lines;
    } log{lines};
    Runtime runtime{*pack, noBehaviours(), Services{.clock = &clock, .log = &log, .onQuit = {}, .onWarning = {}, .learner = nullptr}};
};

const std::string kPack = packText(R"("RootClip": {"frames": 1})");

TEST(Fetch, EventsArriveAsDispatchesAtTheNextTickUntilTheRequestIsDropped) {
    FakeHttp http;
    ScriptSession h(kPack, noBehaviours(), {}, &http);
    Clip& root = h.root();

    std::unique_ptr<HttpRequest> request = root.runtime().fetchPicture(
        "http://127.0.0.1/a.jpg",
        {.onProgress = [&](std::uint64_t got, std::uint64_t of) { say(root, std::to_string(got) + "/" + std::to_string(of)); },
         .onComplete = [&](Picture p) { say(root, "picture " + std::to_string(p.width) + "x" + std::to_string(p.height)); },
         .onError = [&](std::string why) { say(root, "error " + why); }});
    EXPECT_EQ(http.urls, std::vector<std::string>{"http://127.0.0.1/a.jpg"});

    http.picture.onProgress(10, 40);
    http.picture.onComplete(Picture{2, 3, std::vector<std::uint8_t>(24)});
    EXPECT_TRUE(h.takeLines().empty());  // nothing runs inside the client's call
    h.tick();
    EXPECT_EQ(h.takeLines(), (std::vector<std::string>{"log 10/40", "log picture 2x3"}));

    http.picture.onError("late");
    request.reset();  // dropped before the next tick: the posted event is silenced
    EXPECT_EQ(http.cancelled, 1);
    h.tick();
    EXPECT_TRUE(h.takeLines().empty());
}

// A client may know its transfers by something a later one can reuse (an address): the
// loader lets the old request go before it asks for the new, so the two never meet.
TEST(Fetch, LoadingAgainDropsTheOldRequestBeforeAskingForTheNew) {
    FakeHttp http;
    ScriptSession h(kPack, noBehaviours(), {}, &http);
    PictureLoader picture(h.root().runtime());
    TextLoader text(h.root().runtime());
    picture.load("http://127.0.0.1/a.jpg");
    http.picture.onError("unreachable");
    h.tick();
    picture.load("http://127.0.0.1/a.jpg");
    text.load("http://127.0.0.1/a.txt");
    text.load("http://127.0.0.1/a.txt");
    EXPECT_EQ(http.cancelledBefore, (std::vector<int>{0, 1, 1, 2}));
}

TEST(Fetch, TextsAndReasonsFromOutsideArriveAsValidUtf8) {
    FakeHttp http;
    ScriptSession h(kPack, noBehaviours(), {}, &http);
    TextLoader text(h.root().runtime());
    PictureLoader picture(h.root().runtime());
    std::vector<std::string> seen;
    text.bind(EventType::Complete, "complete", [&](Event& e) { seen.push_back(e.data); });
    picture.bind(EventType::IoError, "ioError", [&](Event& e) { seen.push_back(e.data); });
    text.load("http://127.0.0.1/a.txt");
    picture.load("http://127.0.0.1/a.jpg");
    http.text.onComplete(std::string("<b>a\0b\xFF</b>", 11));
    http.picture.onError("no host \xC3");
    h.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"<b>a\xEF\xBF\xBD" "b\xEF\xBF\xBD</b>", "no host \xEF\xBF\xBD"}));
    EXPECT_EQ(text.data(), seen[0]);
}

TEST(Fetch, WithoutANetworkARequestFailsAtTheNextTick) {
    BareRuntime bare(kPack);
    bare.runtime.start();
    Clip& root = bare.runtime.root();
    auto request = root.runtime().fetchText("http://127.0.0.1/t.txt", {.onComplete = [&](std::string) { say(root, "text"); },
                                                                        .onError = [&](std::string) { say(root, "failed"); }});
    EXPECT_TRUE(bare.lines.empty());
    bare.runtime.tick();
    EXPECT_EQ(bare.lines, std::vector<std::string>{"log failed"});
}

TEST(Fetch, BrowserOpensWhatTheHostOpensAndNothingWithoutOne) {
    ScriptSession h(kPack);
    EXPECT_TRUE(h.root().runtime().openInBrowser("https://example.org/"));
    EXPECT_FALSE(h.root().runtime().openInBrowser("javascript:alert(1)"));
    EXPECT_EQ(h.takeLines(), (std::vector<std::string>{"open https://example.org/", "open-refused javascript:alert(1)"}));

    BareRuntime bare(kPack);
    bare.runtime.start();
    EXPECT_FALSE(bare.runtime.root().runtime().openInBrowser("https://example.org/"));
}

}  // namespace
}  // namespace huruf::test
