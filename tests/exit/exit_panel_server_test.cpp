// The exit panel on the default pack against a real content server on 127.0.0.1 that
// answers well or badly: the tiles fill or the info box says why not, and the panel's
// buttons work whatever the server does.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "exit_panel_session.h"

namespace huruf::test {
namespace {

// One server serves the whole suite. It exists only between the suite's set-up and tear-down, so
// url and echo may be called in test bodies but not in static initialisers.
class ExitPanelServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new FaultServer(); }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    static std::string url(const std::string& path) { return s_server->url(path); }
    // The body travels in the query string, where a raw & or # would cut it short, as in the &amp;
    // and #FF0000 of the tile texts.
    static std::string echo(const std::string& body) { return url("/echo?body=" + percentEncoded(body)); }

    static FaultServer* s_server;
};

FaultServer* ExitPanelServer::s_server = nullptr;

// Lists the pictures that stand directly in the panel; deeper children are not searched. The
// session's collected output is emptied first, so lines a test still wants must be taken before
// the call.
std::vector<nlohmann::json> bitmapsOf(ScriptSession& s) {
    std::vector<nlohmann::json> out;
    s.takeLines();
    s.run("tree ExitClipe");
    for (const auto& line : s.takeLines("tree ")) {
        // Cuts off the five characters of "tree " and leaves the JSON.
        const nlohmann::json tree = nlohmann::json::parse(line.substr(5));
        for (const auto& child : tree["children"])
            if (child["kind"] == "bitmap") out.push_back(child);
    }
    return out;
}

TEST_F(ExitPanelServer, EachFaultOfThePicturesEndsInTheErrorTextAndAReloadButton) {
    struct Row {
        const char* label;
        std::string picture;
    };
    const std::vector<Row> rows{
        {"status 404", url("/status/404")},
        {"status 500", url("/status/500")},
        {"a truncated picture", url("/truncated")},
        {"over the cap", url("/big/300000")},
        {"an endless body", url("/endless")},
        {"a text, not a JPEG", url("/not-jpeg")},
        {"a 20000 x 20000 header", url("/huge-header")},
        {"accepts and never answers", url("/silent")},
        {"a slow drip", url("/drip")},
        {"a redirect to file:", url("/redirect?to=file:///etc/passwd")},
        {"nobody listening", unreachableUrl("/drive/1.jpg")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Every tile gets the same good text and the same bad picture. The texts must still
        // arrive, which is why textA2 holds the link of /text/1 below, while none of the pictures
        // may appear.
        ExitPanelSession s(allTiles(url("/text/1"), row.picture));
        s->run("tick 63\nsettle 10");
        EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kLoadingError);
        EXPECT_EQ(s->get("ExitClipe/infoBox")["visible"], true);
        EXPECT_TRUE(bitmapsOf(*s).empty());
        for (const char* button : {"ExitClipe/btnLoad1Ax", "ExitClipe/btnLoad2Ax", "ExitClipe/btnLoad3Ax"})
            EXPECT_EQ(s->get(button)["visible"], true);
        EXPECT_EQ(s->get("ExitClipe/textA2")["text"], "https://example.org/letters");
    }
}

TEST_F(ExitPanelServer, AllSixFetchesFillTheTilesAndHideTheInfoBox) {
    ExitPanelSession s({{url("/text/1"), url("/text/2"), url("/text/3")}, {url("/picture"), url("/picture"), url("/picture-50k")}});
    s->run("tick 63");
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kClickToLoad);
    s->run("settle 10");
    EXPECT_EQ(s->get("ExitClipe/textA1")["text"], "https://example.org/letters");
    EXPECT_EQ(s->get("ExitClipe/textA2")["text"], "https://example.org/count");
    EXPECT_EQ(s->get("ExitClipe/textA3")["text"], "https://example.org/blocks");
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], "");
    EXPECT_EQ(s->get("ExitClipe/infoBox")["visible"], false);

    // Each picture stretched over its placeholder's box, above everything else.
    const auto bitmaps = bitmapsOf(*s);
    ASSERT_EQ(bitmaps.size(), 3u);
    std::vector<double> xs;
    for (const auto& b : bitmaps) {
        xs.push_back(b["x"]);
        EXPECT_EQ(b["width"], 340);
        EXPECT_EQ(b["height"], 130);
    }
    std::vector<double> placeholderXs;
    for (int n = 1; n <= 3; ++n) {
        const auto placeholder = s->get("ExitClipe/demo" + std::to_string(n) + "Ax");
        placeholderXs.push_back(placeholder["x"]);
        EXPECT_EQ(bitmaps[0]["y"], placeholder["y"]);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(placeholderXs.begin(), placeholderXs.end());
    EXPECT_EQ(xs, placeholderXs);

    // A press on a picture passes through to the placeholder beneath and opens its link.
    const auto middleOf = [&](int n) {
        const auto placeholder = s->get("ExitClipe/demo" + std::to_string(n) + "Ax");
        return std::to_string(placeholder["x"].get<double>() + 110) + " 283";
    };
    s->takeLines();
    s->run("key back\nclickat " + middleOf(1) + "\nclickat " + middleOf(2));
    EXPECT_EQ(s->takeLines("open"), (std::vector<std::string>{"open https://example.org/letters",
                                                              "open https://example.org/count"}));

    // A reload after the picture arrived does nothing, and the button stays.
    s->run("click ExitClipe/btnLoad1Ax\nsettle 2");
    EXPECT_EQ(s->get("ExitClipe/btnLoad1Ax")["visible"], true);
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], "");
    EXPECT_EQ(bitmapsOf(*s).size(), 3u);
}

TEST_F(ExitPanelServer, TheInfoBoxStaysHiddenAfterTheFirstPicture) {
    // Tile 2's drip fails a second after tile 1's picture has arrived.
    ExitPanelSession s({{url("/text/1"), url("/text/2"), url("/text/3")}, {url("/picture"), url("/drip"), url("/drip")}});
    s->run("tick 63\nsettle 10");
    EXPECT_EQ(bitmapsOf(*s).size(), 1u);
    EXPECT_EQ(s->get("ExitClipe/infoBox")["visible"], false);
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kLoadingError);  // written into the hidden box
    // A reload writes its text too, but must not bring the box back.
    s->run("key back\nclick ExitClipe/btnLoad2Ax");
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], "Loading starts...");
    EXPECT_EQ(s->get("ExitClipe/infoBox")["visible"], false);
}

TEST_F(ExitPanelServer, WithTheServerUnreachableThePanelStillWorks) {
    const std::string nowhere = unreachableUrl("/drive/1.jpg");
    ExitPanelSession s(allTiles(nowhere, nowhere));
    s->run("tick 63\nsettle 10");
    // The tiles keep the texts of the editor, and open them.
    EXPECT_EQ(s->get("ExitClipe/textA1")["text"], "https://example.org/apps/1");
    // No fetched text arrived, so no HTML was set on the field.
    EXPECT_EQ(s->get("ExitClipe/textA1")["html"], nullptr);
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kLoadingError);

    s->takeLines();
    s->run("key back\npress ExitClipe/demo3Ax");
    EXPECT_EQ(s->takeLines("open"), std::vector<std::string>{"open https://example.org/apps/3"});

    // Each reload works once: it starts again, says so, and goes.
    for (const char* n : {"1", "2", "3"}) {
        SCOPED_TRACE(n);
        const std::string button = std::string("ExitClipe/btnLoad") + n + "Ax";
        s->run("click " + button);
        EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], "Loading starts...");
        // The button goes on the click itself, before the new fetch has ended, and it stays away
        // after the failure.
        EXPECT_EQ(s->get(button)["visible"], false);
        s->run("settle 10");
        EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kLoadingError);
        // tryRun reports a click that cannot be carried out by returning false, so the refusal
        // itself can be checked.
        EXPECT_FALSE(s->tryRun("click " + button));  // hidden now
    }

    // No: the panel hides and the banner comes back, the menu stays.
    s->run("click ExitClipe/button_No");
    EXPECT_EQ(s->get("ExitClipe")["visible"], false);
    EXPECT_EQ(s->state()["banner"], "shown");
    // The menu is still on frame 64, where the 63 ticks left it.
    EXPECT_EQ(s->state()["global"], 64);
    // Yes: the app ends.
    s->takeLines();
    s->run("key back\npress ExitClipe/button_yes\nstate");
    const auto lines = s->takeLines();
    ASSERT_FALSE(lines.empty());
    // The script asks for the state after the press on yes, yet the quit line must be the last
    // one: once the app has ended, no answer follows.
    EXPECT_EQ(lines.back(), "quit confirm");
}

// A reload is asked for while the handle of the failed fetch still lives: the failure of
// the new fetch must come whatever became of the old one.
TEST_F(ExitPanelServer, AReloadAfterAFailedPictureEndsInTheErrorTextAgain) {
    struct Row {
        const char* label;
        const char* script;
    };
    // Two ways into the panel. The second row starts two reloads before it settles, so the second
    // is asked for without waiting for the first.
    const std::vector<Row> rows{
        {"the menu's close button, then the third tile",
         "tick 70\nsettle 10\npress button_x\nclick ExitClipe/btnLoad3Ax\nsettle 10"},
        {"the back key, then each tile in turn",
         "tick 63\nsettle 10\nkey back\nclick ExitClipe/btnLoad1Ax\nclick ExitClipe/btnLoad2Ax\nsettle 10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string nowhere = unreachableUrl("/drive/1.jpg");
        ExitPanelSession s(allTiles(nowhere, nowhere));
        s->run(row.script);
        // A reload replaces the text with "Loading starts...", so finding the error text here
        // means that the new fetch has failed too.
        EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kLoadingError);
    }
}

TEST_F(ExitPanelServer, ASilentServerLeavesThePanelUsableUntilItGivesUp) {
    ExitPanelSession s(allTiles(url("/silent"), url("/silent")));
    // 0.2 is too short for the silent server to be given up, so no error has been written yet.
    s->run("tick 63\nsettle 0.2");
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kClickToLoad);
    s->run("key back");
    EXPECT_EQ(s->get("ExitClipe")["visible"], true);
    s->run("press ExitClipe/button_No");
    EXPECT_EQ(s->get("ExitClipe")["visible"], false);
    // This wait runs with the panel hidden: the fetches must still end, and their error text must
    // still be written.
    s->run("settle 10");
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kLoadingError);
    EXPECT_EQ(s->get("ExitClipe/textA1")["text"], "https://example.org/apps/1");
}

// With the real limits, a picture that trickles above the low-speed limit ends at its
// deadline, inside the settle: the settle's clock keeps to the wall, so the deadline falls
// at the same virtual time as it does on the wall, and never after the clock passed it.
TEST_F(ExitPanelServer, ASettleKeepsToTheWallSoATricklingPictureMeetsItsDeadline) {
    const HttpLimits limits;
    ExitPanelSession s(allTiles(url("/text/1"), url("/trickle-200")), limits);
    s->run("tick 63");
    const auto before = std::chrono::steady_clock::now();
    const std::int64_t startMs = s->state()["ms"];
    s->run("settle 90");
    const std::int64_t wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
    const std::int64_t settledMs = s->state()["ms"].get<std::int64_t>() - startMs;
    EXPECT_EQ(s->get("ExitClipe/infoBox")["text"], kLoadingError);
    EXPECT_TRUE(bitmapsOf(*s).empty());
    // The clock moved no further than the wall did, and the settle ended on the deadline, not on its own limit.
    EXPECT_LE(settledMs, wallMs + 1);  // both clocks read in whole milliseconds
    EXPECT_GE(settledMs, limits.pictureDeadlineMs - 1000);
    EXPECT_LT(settledMs, 90'000);
}

TEST_F(ExitPanelServer, TileTextsAreHtmlAndTheirPlainTextIsTheLinkOpened) {
    struct Row {
        const char* label;
        std::string text;
        const char* line;
    };
    // The last column is what the press prints: "open" when the plain text is accepted as a link,
    // "open-refused" when it is not. Tags go, &amp; becomes & and outer white space is dropped,
    // while an inner space stays and leads to a refusal. A line break is printed as %0A, so the
    // output keeps to one line.
    const std::vector<Row> rows{
        {"markup around the link", "<p><b><font color=\"#FF0000\">https://example.org/a?x=1&amp;y=2</font></b></p>",
         "open https://example.org/a?x=1&y=2"},
        {"white space around it", "  <b>https://example.org/padded</b>\n", "open https://example.org/padded"},
        {"javascript:", "javascript:alert(1)", "open-refused javascript:alert(1)"},
        {"file:", "file:///etc/passwd", "open-refused file:///etc/passwd"},
        {"intent:", "intent://x#Intent;end", "open-refused intent://x#Intent;end"},
        {"spaces", "https://example.org/a b", "open-refused https://example.org/a b"},
        {"shell characters", "https://example.org/`reboot`|sh", "open-refused https://example.org/`reboot`|sh"},
        {"a line break", "https://example.org/\nhttps://x.org/", "open-refused https://example.org/%0Ahttps://x.org/"},
        {"empty", "<b></b>", "open-refused "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string nowhere = unreachableUrl("/x.jpg");
        ExitPanelSession s({{echo(row.text), nowhere, nowhere}, {nowhere, nowhere, nowhere}});
        s->run("tick 63\nsettle 10");
        // The field keeps the served HTML exactly, tags and white space included; only the link is
        // made from the plain text.
        EXPECT_EQ(s->get("ExitClipe/textA1")["html"], row.text);
        s->takeLines();
        s->run("key back\npress ExitClipe/demo1Ax");
        // The prefix matches both "open " and "open-refused ", and even the empty text must print
        // its line.
        EXPECT_EQ(s->takeLines("open"), std::vector<std::string>{row.line});
    }
}

}  // namespace
}  // namespace huruf::test
