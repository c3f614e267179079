// The exit panel's steps with a recording HTTP client that the test answers itself: the
// order of the set-up's fetches, the progress and loading messages, reloads and the store.

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "exit_panel_session.h"

namespace huruf::test {
namespace {

// Keeps every request's handlers for the test to answer; counts the requests dropped.
class RecordingHttp final : public PolledHttpClient {
public:
    struct Request {
        std::string url;
        TextRequestHandlers text;
        PictureRequestHandlers picture;
        bool dropped = false;
    };
    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override {
        requests.push_back({url, std::move(handlers), {}});
        return std::make_unique<Handle>(*this, requests.size() - 1);
    }
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override {
        requests.push_back({url, {}, std::move(handlers)});
        return std::make_unique<Handle>(*this, requests.size() - 1);
    }
    void poll() override {}
    bool transfersUnderWay() const override { return false; }
    void waitForActivity(int) override {}
    // The latest live request for that address.
    Request& latest(const std::string& url) {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->url == url && !it->dropped) return *it;
        throw std::runtime_error("no live request for " + url);
    }
    std::deque<Request> requests;

private:
    struct Handle final : HttpRequest {
        Handle(RecordingHttp& http, std::size_t index) : http(http), index(index) {}
        ~Handle() override { http.requests[index].dropped = true; }
        RecordingHttp& http;
        std::size_t index;
    };
};

std::string file(const std::string& name) { return std::string(contentServer()) + "/drive/" + name; }

class ExitPanelSteps : public ::testing::Test {
protected:
    ExitPanelSteps() : session(defaultPack(), appRegistry(), SimulatedAdOptions{}, &http) {}
    std::string info() { return session.get("ExitClipe/infoBox")["text"]; }
    RecordingHttp http;
    ScriptSession session;
};

TEST_F(ExitPanelSteps, SetUpFetchesTheThreeTextsThenTheThreePictures) {
    session.run("tick 1");  // the root's frame 2: the panel's too
    std::vector<std::string> urls;
    for (const auto& r : http.requests) urls.push_back(r.url);
    EXPECT_EQ(urls, (std::vector<std::string>{file("1.txt"), file("2.txt"), file("3.txt"), file("1.jpg"),
                                              file("2.jpg"), file("3.jpg")}));
    const auto panel = session.get("ExitClipe");
    EXPECT_EQ(panel["frame"], 2);
    EXPECT_EQ(panel["playing"], false);
    EXPECT_EQ(panel["visible"], false);
    EXPECT_EQ(info(), kClickToLoad);

    // One panel for the whole run: no fetch again on the way to the menu and back.
    session.run("tick 62\nclick a001\nkey back");
    EXPECT_EQ(http.requests.size(), 6u);
}

TEST_F(ExitPanelSteps, ProgressShowsWholeKilobytesRoundedDown) {
    session.run("tick 63");
    struct Row {
        std::uint64_t received, expected;
        const char* text;
    } rows[] = {
        {51200, 51200, "Loading: 50 KB of 50 KB."},
        {51200, 0, "Loading: 50 KB of 0 KB."},
        {1023, 2047, "Loading: 0 KB of 1 KB."},
        {8 * 1024 * 1024, 8 * 1024 * 1024 + 1023, "Loading: 8192 KB of 8192 KB."},
    };
    std::string before = kClickToLoad;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        http.latest(file("2.jpg")).picture.onProgress(row.received, row.expected);
        EXPECT_EQ(info(), before);  // delivered at the next tick, not inside the client
        session.run("tick");
        EXPECT_EQ(info(), row.text);
        before = row.text;
    }
}

TEST_F(ExitPanelSteps, AReloadWhileLoadingRestartsThatTileOnly) {
    session.run("tick 63\nkey back");
    RecordingHttp::Request& first = http.latest(file("1.jpg"));
    session.run("click ExitClipe/btnLoad1Ax");
    EXPECT_TRUE(first.dropped);
    EXPECT_EQ(http.requests.size(), 7u);
    EXPECT_FALSE(http.latest(file("2.jpg")).dropped);

    // The dropped request's late answer is not heard; the new one's is.
    first.picture.onError("late");
    session.run("tick");
    EXPECT_EQ(info(), "Loading starts...");
    http.latest(file("1.jpg")).picture.onComplete(Picture{2, 2, std::vector<std::uint8_t>(16, 255)});
    session.run("tick");
    EXPECT_EQ(session.get("ExitClipe/infoBox")["visible"], false);
}

TEST_F(ExitPanelSteps, TheStoreButtonOpensTheDevelopersPageOnRelease) {
    session.run("tick 63\nkey back");
    session.takeLines();
    session.run("press ExitClipe/ourApps1m1");
    EXPECT_TRUE(session.takeLines("open").empty());
    session.run("release ExitClipe/ourApps1m1");
    EXPECT_EQ(session.takeLines("open"), std::vector<std::string>{"open " + storePageAddress()});
    EXPECT_TRUE(storePageAddress().starts_with("https://play.google.com/store/apps/developer?id="));
    EXPECT_EQ(percentEncoded("Huruf Apps_1.0"), "Huruf%20Apps_1.0");
}

}  // namespace
}  // namespace huruf::test
