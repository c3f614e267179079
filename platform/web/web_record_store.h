#pragma once
// The learner record kept in the browser's IndexedDB, through the page (keeping.js). The
// page reads what is kept before the app starts and hands it over (kept); writes, deletes
// and setting aside go to the page at once and are carried out there in order, and a write
// the browser refuses (storage full, or refused) comes back later as a failure for the
// keeper. Export is a download; import asks the page for a file, whose bytes come back.

#include <optional>
#include <string>

#include "platform/host/record_store.h"

namespace huruf {

class WebRecordStore final : public RecordStore {
public:
    // What the page read before the start: the bytes, or why none could be read.
    void kept(std::string bytes) { m_kept = std::move(bytes); }
    void unreadable(std::string why) { m_problem = std::move(why); }
    // The bytes of the file the grown-up chose to import, or nothing.
    void imported(std::optional<std::string> bytes, std::string problem);

    std::optional<std::string> read(std::string& problem) override;
    bool write(std::string_view bytes, std::string& problem) override;
    void erase() override;
    std::string setAside() override;
    bool exportFile(std::string_view bytes, std::string& where) override;
    void askImport(ImportTaker take) override;

private:
    std::optional<std::string> m_kept;
    std::string m_problem;
    ImportTaker m_take;
};

}  // namespace huruf
