// The window's record writes on a thread of its own: a slow flush never holds up the caller,
// only the newest bytes are written, an erase is never undone by an older write, the last
// write is finished before the store goes, and a failure is told once.
#include "platform/player/background_record_store.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace huruf {
namespace {

// A store whose writes wait at a gate the test opens, and which remembers what it was asked.
class GatedStore final : public RecordStore {
public:
    std::optional<std::string> read(std::string&) override { return std::nullopt; }
    bool write(std::string_view bytes, std::string& problem) override {
        std::unique_lock lock(m_mutex);
        m_arrived = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        m_log.push_back("write " + std::string(bytes));
        if (m_refuse) problem = "disk full";
        return !m_refuse;
    }
    void erase() override { note("erase"); }
    std::string setAside() override { note("aside"); return {}; }
    bool exportFile(std::string_view, std::string&) override { return true; }
    void askImport(ImportTaker) override {}

    void open() { std::lock_guard lock(m_mutex); m_open = true; m_changed.notify_all(); }
    void waitForWriter() { std::unique_lock lock(m_mutex); m_changed.wait(lock, [this] { return m_arrived; }); }
    void refuse() { std::lock_guard lock(m_mutex); m_refuse = true; }
    std::vector<std::string> log() { std::lock_guard lock(m_mutex); return m_log; }

private:
    void note(const char* what) { std::lock_guard lock(m_mutex); m_log.push_back(what); }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false, m_arrived = false, m_refuse = false;
    std::vector<std::string> m_log;
};

TEST(BackgroundRecordStore, WritesReturnAtOnceAndOnlyTheNewestWaitingBytesAreWritten) {
    GatedStore inner;
    {
        BackgroundRecordStore store(inner);
        std::string problem;
        EXPECT_TRUE(store.write("1", problem));  // the writer takes it and waits at the gate
        inner.waitForWriter();
        EXPECT_TRUE(store.write("2", problem));
        EXPECT_TRUE(store.write("3", problem));
        inner.open();
    }  // the store finishes its last write before it goes
    EXPECT_EQ(inner.log(), (std::vector<std::string>{"write 1", "write 3"}));
}

TEST(BackgroundRecordStore, AnEraseIsNeverFollowedByAnOlderWrite) {
    GatedStore inner;
    BackgroundRecordStore store(inner);
    std::string problem;
    store.write("1", problem);
    inner.waitForWriter();
    store.write("2", problem);  // still waiting when the grown-up switches keeping off
    inner.open();
    store.erase();  // "2" may be written before it or dropped, but never after it
    store.drain();
    EXPECT_EQ(inner.log().back(), "erase");
}

TEST(BackgroundRecordStore, AFailedWriteIsToldOnce) {
    GatedStore inner;
    inner.refuse();
    inner.open();
    BackgroundRecordStore store(inner);
    std::string problem;
    EXPECT_TRUE(store.write("1", problem));
    store.drain();
    EXPECT_EQ(store.takeLateFailure(), std::optional<std::string>("disk full"));
    EXPECT_EQ(store.takeLateFailure(), std::nullopt);
}

}  // namespace
}  // namespace huruf
