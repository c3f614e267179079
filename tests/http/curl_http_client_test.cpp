// The libcurl client against a real server on 127.0.0.1 that answers well or badly: every
// fault ends as a failure of its own request, never a crash or a hang, and a good answer
// arrives whole.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/fault_server.h"

namespace huruf::test {
namespace {

struct Outcome {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    std::optional<Picture> picture;
    std::optional<std::string> text;
    std::optional<std::string> error;
    int events = 0;  // completions and failures: exactly one is right
    std::thread::id thread;  // where the last handler ran
};

struct PictureRow {
    const char* label;
    std::string url;
    bool arrives;
    std::uint64_t lastReceived = 0, lastExpected = 0;  // checked when lastReceived > 0
    const char* errorHas = "";
};

std::string redirectTo(const FaultServer& server, const std::string& target) {
    std::string encoded;
    for (char c : target) {
        if (std::isalnum(static_cast<unsigned char>(c))) encoded += c;
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            encoded += hex;
        }
    }
    return server.url("/redirect?to=" + encoded);
}

TEST(CurlHttpClient, PicturesArriveWholeOrFailWithAnInputOutputError) {
    FaultServer server;
    std::string chain = server.url("/picture");
    for (int hop = 0; hop < 4; ++hop) chain = redirectTo(server, chain);
    const std::vector<PictureRow> rows{
        {"a picture", server.url("/picture"), true},
        {"50 KiB with its length", server.url("/picture-50k"), true, 51200, 51200},
        {"50 KiB without a length", server.url("/picture-50k-bare"), true, 51200, 0},
        {"redirected three times", redirectTo(server, redirectTo(server, redirectTo(server, server.url("/picture")))),
         true},
        {"status 404", server.url("/status/404"), false, 0, 0, "404"},
        {"status 500", server.url("/status/500"), false, 0, 0, "500"},
        {"a text, not a JPEG", server.url("/not-jpeg"), false, 0, 0, "not a JPEG"},
        {"a body shorter than announced", server.url("/truncated"), false},
        {"an announced body over the cap", server.url("/big/300000"), false},
        {"an endless body", server.url("/endless"), false},
        {"accepts and never answers", server.url("/silent"), false},
        {"a slow drip", server.url("/drip"), false},
        {"a 20000 x 20000 header", server.url("/huge-header"), false, 0, 0, "20000 x 20000"},
        {"a redirect to file:", redirectTo(server, "file:///etc/passwd"), false},
        {"four redirects", chain, false},
        {"nobody listening", unreachableUrl("/picture"), false},
        {"not http", "ftp://127.0.0.1/picture", false},
        {"no address at all", "", false},
    };

    CurlHttpClient client(quickLimits());
    std::vector<Outcome> outcomes(rows.size());
    std::vector<std::unique_ptr<HttpRequest>> requests;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Outcome& o = outcomes[i];
        requests.push_back(client.getPicture(
            rows[i].url, {.onProgress = [&o](std::uint64_t got, std::uint64_t of) { o.progress.emplace_back(got, of); },
                          .onComplete =
                              [&o](Picture p) {
                                  o.picture = std::move(p);
                                  o.thread = std::this_thread::get_id();
                                  ++o.events;
                              },
                          .onError =
                              [&o](std::string why) {
                                  o.error = std::move(why);
                                  ++o.events;
                              }}));
    }
    EXPECT_TRUE(client.transfersUnderWay());
    pollUntilIdle(client, 20);
    EXPECT_FALSE(client.transfersUnderWay());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PictureRow& row = rows[i];
        const Outcome& o = outcomes[i];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(o.events, 1);
        EXPECT_EQ(o.picture.has_value(), row.arrives) << o.error.value_or("");
        if (row.arrives) {
            EXPECT_EQ(o.picture->width, 440);
            EXPECT_EQ(o.picture->height, 300);
            EXPECT_EQ(o.picture->rgba.size(), 440u * 300u * 4u);
            // Decoded on the client's worker, handed out by poll() on the loop's thread.
            EXPECT_EQ(o.thread, std::this_thread::get_id());
            ASSERT_FALSE(o.progress.empty());
        } else {
            ASSERT_TRUE(o.error.has_value());
            EXPECT_NE(o.error->find(row.errorHas), std::string::npos) << *o.error;
        }
        if (row.lastReceived) {
            EXPECT_EQ(o.progress.back(), std::make_pair(row.lastReceived, row.lastExpected));
        }
        for (std::size_t k = 1; k < o.progress.size(); ++k) EXPECT_GT(o.progress[k].first, o.progress[k - 1].first);
    }
}

TEST(CurlHttpClient, TextsArriveWholeOrFail) {
    FaultServer server;
    struct Row {
        const char* label;
        std::string url;
        bool arrives;
    };
    const std::vector<Row> rows{
        {"a tile text", server.url("/text/1"), true},
        {"over the cap", server.url("/big/5000"), false},
        {"status 404", server.url("/status/404"), false},
        {"an endless body", server.url("/endless"), false},
        {"nobody listening", unreachableUrl("/text/1"), false},
    };
    CurlHttpClient client(quickLimits());
    std::vector<Outcome> outcomes(rows.size());
    std::vector<std::unique_ptr<HttpRequest>> requests;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Outcome& o = outcomes[i];
        requests.push_back(client.getText(rows[i].url, {.onComplete =
                                                            [&o](std::string body) {
                                                                o.text = std::move(body);
                                                                ++o.events;
                                                            },
                                                        .onError =
                                                            [&o](std::string why) {
                                                                o.error = std::move(why);
                                                                ++o.events;
                                                            }}));
    }
    pollUntilIdle(client, 20);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(outcomes[i].events, 1);
        EXPECT_EQ(outcomes[i].text.has_value(), rows[i].arrives);
    }
    EXPECT_NE(outcomes[0].text->find("https://example.org/letters"), std::string::npos);
}

// A server that trickles fast enough for the low-speed limit is ended by the deadline of
// the whole transfer, like any other failure.
TEST(CurlHttpClient, EveryTransferEndsAtItsDeadline) {
    FaultServer server;
    HttpLimits limits = quickLimits();
    limits.lowSpeedSeconds = 60;  // only the deadline can end the trickle
    limits.pictureDeadlineMs = 1500;
    limits.textDeadlineMs = 1000;
    limits.maxTextBytes = 64 * 1024;  // room for the whole trickle
    CurlHttpClient client(limits);
    Outcome picture, text;
    auto failed = [](Outcome& o) {
        return [&o](std::string why) {
            o.error = std::move(why);
            ++o.events;
        };
    };
    auto pictureRequest = client.getPicture(server.url("/trickle"),
                                            {.onProgress = {}, .onComplete = {}, .onError = failed(picture)});
    auto textRequest = client.getText(server.url("/trickle"), {.onComplete = {}, .onError = failed(text)});
    pollUntilIdle(client, 20);
    for (const auto& [label, o] : {std::pair{"picture", &picture}, std::pair{"text", &text}}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(o->events, 1);
        ASSERT_TRUE(o->error.has_value());
        EXPECT_NE(o->error->find("timed out after"), std::string::npos) << *o->error;
    }
}

// A handle outlives its transfer once that has failed; dropping it then must not touch the
// next transfer, which the allocator is free to put at the old one's address.
TEST(CurlHttpClient, AHandleWhoseTransferEndedLeavesLaterTransfersAlone) {
    CurlHttpClient client(quickLimits());
    std::unique_ptr<HttpRequest> previous;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        int failures = 0;
        auto request = client.getPicture(unreachableUrl("/picture"),
                                         {.onProgress = {}, .onComplete = {}, .onError = [&](std::string) { ++failures; }});
        previous.reset();  // the handle of the last round, whose transfer has ended
        pollUntilIdle(client, 5);
        EXPECT_EQ(failures, 1);
        previous = std::move(request);
    }
}

TEST(CurlHttpClient, ADroppedRequestEndsItsTransferAndCallsNothing) {
    FaultServer server;
    CurlHttpClient client(quickLimits());
    int calls = 0;
    auto request = client.getPicture(server.url("/silent"), {.onProgress = [&](auto, auto) { ++calls; },
                                                             .onComplete = [&](Picture) { ++calls; },
                                                             .onError = [&](std::string) { ++calls; }});
    client.poll();
    EXPECT_TRUE(client.transfersUnderWay());
    request.reset();
    EXPECT_FALSE(client.transfersUnderWay());
    pollUntilIdle(client, 2);
    EXPECT_EQ(calls, 0);

    // A request may outlive its client: dropping it then does nothing.
    auto orphan = std::make_unique<CurlHttpClient>(quickLimits());
    auto late = orphan->getText(server.url("/text/1"), {});
    orphan.reset();
    late.reset();
}

}  // namespace
}  // namespace huruf::test
