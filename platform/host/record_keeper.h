#pragma once
// Keeping the learner record between runs, a grown-up's choice, the same on every host. Off
// by default: nothing is written until the corner's switch turns it on, and turning it off
// deletes what was kept. With a store that holds a record, keeping is on from the start and
// the record is read back; a record the store cannot give, or that is damaged, foreign or of
// a newer version, is set aside, said so in the corner, and the app starts fresh. Every
// change is written whole once the frame that made it is over. Export and import move the
// record as one file; an import that fails its checks changes nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/corner_line.h"
#include "platform/host/record_store.h"
#include "platform/learning/learner_record.h"

namespace huruf {

class RecordKeeper {
public:
    // `store` is not owned; null: a host that keeps nothing (the driver without its flag).
    RecordKeeper(learning::LearnerRecord& record, RecordStore* store) : m_record(record), m_store(store) {}

    // Reads back what the store keeps.
    void start();
    bool canKeep() const { return m_store != nullptr; }
    bool keeping() const { return m_keeping; }
    void setKeeping(bool on);
    // Writes the record when it changed since it was last written.
    void keepIfChanged();

    learning::LearnerRecord& record() { return m_record; }
    const learning::LearnerRecord& record() const { return m_record; }
    void addChild();
    void removeChild(std::size_t child);

    void exportRecord();
    void importRecord();
    // The bytes an export writes; an import's bytes, checked: false (and a line why) when
    // they are refused, and then nothing changed.
    std::string exportBytes() const;
    bool importBytes(std::string_view bytes);
    // A store whose writes answer later refused one.
    void storeFailed(const std::string& why);

    // What the corner tells the grown-up, the latest first.
    const std::vector<CornerLine>& lines() const { return m_lines; }
    // Also hands each new line to `told` (the driver prints them).
    void onLine(std::function<void(const CornerLine&)> told) { m_told = std::move(told); }

private:
    void tell(CornerLine line);
    void write();

    learning::LearnerRecord& m_record;
    RecordStore* m_store;
    bool m_keeping = false;
    std::uint64_t m_written = 0;  // the record's change count when last written
    bool m_failing = false;       // the last write failed: said once until one succeeds
    std::vector<CornerLine> m_lines;
    std::function<void(const CornerLine&)> m_told;
};

}  // namespace huruf
