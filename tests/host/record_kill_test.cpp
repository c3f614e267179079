// A kill at any moment of a write leaves the old record or the new one, never a torn one:
// a child process runs the host layer on the window's file store and keeps a changing record
// as fast as it can, and is killed at a random moment, many times over; after each kill the
// file reads back whole, holding at least as much as after the kill before, and the next
// run starts from it (nothing is ever set aside).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/host/file_record_store.h"
#include "platform/learning/record_format.h"
#include "test_host.h"

namespace huruf::test {
namespace {

namespace fs = std::filesystem;

const std::string kPack = packDocument(nlohmann::ordered_json::parse(R"({"RootClip": {"frames": 1}})"));

// The child: the host on the file, keeping on, a lesson heard and kept again and again.
[[noreturn]] void keepWriting(const std::string& path) {
    FileRecordStore store(path);
    TestHost app(kPack, true, true, &store);
    if (!app.host->keeper().lines().empty()) _exit(3);  // it found the file refused
    app.host->keeper().setKeeping(true);
    for (int i = 0;; ++i) {
        app.host->learner().lessonHeard("lesson");
        // A record that grows and shrinks, so writes differ in length too.
        if (i % 7 == 0) app.host->learner().lessonHeard("padding" + std::to_string(i % 50));
        app.host->keepRecord();
    }
}

int lessonsIn(const std::string& path) {
    std::string problem;
    const auto bytes = readWholeFile(path, learning::kLargestRecordBytes, problem);
    if (!bytes) return -1;
    const learning::DecodedRecord record = learning::decodeRecord(*bytes);
    if (!record.ok()) return -2;
    const auto& heard = record.children.front().lessonsHeard;
    const auto at = heard.find("lesson");
    return at == heard.end() ? 0 : at->second;
}

TEST(RecordKill, AKillAtAnyMomentOfAWriteLeavesTheOldRecordOrTheNew) {
    const fs::path folder = fs::temp_directory_path() / ("huruf-kill-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "huruf" / "record.huruf").string();
    std::mt19937 random(20'270'104);
    std::uniform_int_distribution<int> delayUs(200, 12'000);
    int before = 0, grew = 0;
    constexpr int kKills = 150;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) keepWriting(path);
        usleep(useconds_t(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the writer ended by itself, status " << status;
        const int lessons = lessonsIn(path);
        if (lessons == -1) {
            ASSERT_EQ(before, 0) << "kill " << kill << ": the record is gone";
            continue;  // killed before its first write
        }
        ASSERT_GE(lessons, before) << "kill " << kill << ": the record read back is " << (lessons == -2 ? "torn" : "older");
        grew += lessons > before;
        before = lessons;
    }
    for (const auto& entry : fs::directory_iterator(folder / "huruf"))
        EXPECT_EQ(entry.path().filename().string().find("set-aside"), std::string::npos) << entry.path();
    EXPECT_GT(grew, kKills / 2) << "most runs wrote before their kill";
    RecordProperty("lessons", before);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace huruf::test
