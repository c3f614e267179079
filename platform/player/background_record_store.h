#pragma once
// A record store whose writes happen on a thread of their own, so that the flush to the disk
// after an answer never holds up the frame that shows the answer. Only the newest bytes are
// written: a write still waiting when a newer one comes is dropped. Every other operation
// first waits for the write under way, so an erase is never followed by an older write, and
// the last write is finished before the store goes away (a quit right after an answer keeps
// it). A write that fails is told to the keeper at its next look (takeLateFailure).

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/host/record_store.h"

namespace huruf {

class BackgroundRecordStore final : public RecordStore {
public:
    // `inner` is not owned and must outlive this store.
    explicit BackgroundRecordStore(RecordStore& inner);
    ~BackgroundRecordStore() override;
    BackgroundRecordStore(const BackgroundRecordStore&) = delete;
    BackgroundRecordStore& operator=(const BackgroundRecordStore&) = delete;

    std::optional<std::string> read(std::string& problem) override;
    // Hands the bytes to the writer and returns at once; true unless an earlier write failed
    // and has not been told yet.
    bool write(std::string_view bytes, std::string& problem) override;
    void erase() override;
    std::string setAside() override;
    bool exportFile(std::string_view bytes, std::string& where) override;
    void askImport(ImportTaker take) override;
    std::optional<std::string> takeLateFailure() override;

    // Returns once no write is waiting or under way.
    void drain();

private:
    void run();

    RecordStore& m_inner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::string> m_waiting;  // the newest bytes not yet written
    bool m_writing = false;
    bool m_stopping = false;
    std::optional<std::string> m_failure;  // the reason of a failed write not yet told
    std::thread m_writer;  // last, so it starts once the rest is ready
};

}  // namespace huruf
