// Nothing of the learner record leaves the device: with a record in place, marked in every
// field, a tour of the app that loads adverts, asks the content server for the exit panel's
// tiles and opens an outside link sends none of it to the advertising SDK, the server or the
// link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/learning/record_format.h"
#include "support/fault_server.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {
namespace {

// Every address asked for, each sent on to where nothing listens.
class RecordingHttpClient final : public PolledHttpClient {
public:
    std::vector<std::string> urls;
    std::unique_ptr<HttpRequest> getText(const std::string& url, TextRequestHandlers handlers) override {
        urls.push_back(url);
        return m_client.getText(unreachableUrl("/"), std::move(handlers));
    }
    std::unique_ptr<HttpRequest> getPicture(const std::string& url, PictureRequestHandlers handlers) override {
        urls.push_back(url);
        return m_client.getPicture(unreachableUrl("/"), std::move(handlers));
    }
    void poll() override { m_client.poll(); }
    bool transfersUnderWay() const override { return m_client.transfersUnderWay(); }
    void waitForActivity(int timeoutMs) override { m_client.waitForActivity(timeoutMs); }

private:
    RoutedHttpClient m_client;
};

constexpr const char* kMark = "QX7Z";

std::vector<learning::ChildRecord> markedRecord() {
    learning::LearnerRecord record([] { return 3; });
    for (int letter = 0; letter < 6; ++letter) {
        learning::AnswerReport answer;
        answer.activity = std::string(kMark) + "activity";
        answer.asked = std::string(kMark) + "asked" + std::to_string(letter);
        answer.options = {std::string(kMark) + "option"};
        answer.chosen = std::string(kMark) + "chosen";
        answer.right = letter % 2 == 0;
        answer.unit = learning::Unit{letter, learning::Aspect::NameAndSound};
        answer.chosenLetter = letter + 1;
        answer.responseMs = 777'777;
        record.answered(answer);
    }
    record.lessonHeard(std::string(kMark) + "lesson");
    record.addChild(3);
    return record.children();
}

TEST(NothingLeaves, NoPartOfTheRecordReachesTheSdkTheServerOrALink) {
    RecordingHttpClient http;
    ScriptSession app(defaultPack(), appRegistry(), SimulatedAdOptions{}, &http);
    const std::string bytes = learning::encodeRecord(markedRecord());
    ASSERT_TRUE(app.session().host().keeper().importBytes(bytes));
    const std::string checksum = bytes.substr(bytes.find('\n') + 1, 8);
    app.run("tick 63\nsettle 2\nclick d004\ntick 30\nkey back\nkey back\nsettle 3\n"
            "press ExitClipe/demo3Ax\nrelease ExitClipe/demo3Ax\nclick ExitClipe/btnLoad1Ax\nsettle 2\n");
    std::vector<std::string> ads, links;
    for (const std::string& line : app.takeLines()) {
        if (line.starts_with("ad ")) ads.push_back(line);
        if (line.starts_with("open")) links.push_back(line);
    }
    ASSERT_FALSE(ads.empty()) << "the tour asked the SDK for nothing";
    ASSERT_FALSE(http.urls.empty()) << "the tour asked the server for nothing";
    ASSERT_FALSE(links.empty()) << "the tour opened no link";
    std::vector<std::string> sent = ads;
    sent.insert(sent.end(), http.urls.begin(), http.urls.end());
    sent.insert(sent.end(), links.begin(), links.end());
    for (const std::string& what : sent) {
        SCOPED_TRACE(what);
        for (const std::string& part : {std::string(kMark), std::string("777777"), std::string("huruf-record"), checksum})
            EXPECT_EQ(what.find(part), std::string::npos);
    }
}

}  // namespace
}  // namespace huruf::test
