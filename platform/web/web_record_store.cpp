/*
 * Passes the learner record between its keeper and the page: writes and exports report success as
 * soon as the page is called, and an import's bytes come later through imported.
 */
#include "platform/web/web_record_store.h"

#include <ctime>
#include <utility>

#include "platform/web/page_imports.h"

namespace huruf {

std::optional<std::string> WebRecordStore::read(std::string& problem) {
    problem = m_problem;
    // The bytes are handed over once: a second read returns nothing, though the problem text
    // stays.
    return std::exchange(m_kept, std::nullopt);
}

bool WebRecordStore::write(std::string_view bytes, std::string&) {
    huruf_page_keep_write(bytes.data(), int(bytes.size()));
    return true;  // a refusal comes back through the keeper's storeFailed
}

void WebRecordStore::erase() { huruf_page_keep_erase(); }

std::string WebRecordStore::setAside() {
    const std::string name = "set-aside-" + std::to_string(std::time(nullptr));
    huruf_page_keep_set_aside(name.c_str());
    return "\"" + name + "\" in this site's storage";
}

bool WebRecordStore::exportFile(std::string_view bytes, std::string& where) {
    huruf_page_keep_export(bytes.data(), int(bytes.size()));
    where = "the download huruf-progress.huruf";
    return true;
}

void WebRecordStore::askImport(ImportTaker take) {
    m_take = std::move(take);
    huruf_page_keep_import();
}

void WebRecordStore::imported(std::optional<std::string> bytes, std::string problem) {
    // The taker is cleared before it runs, so it answers once and may itself ask for another
    // import.
    if (m_take) std::exchange(m_take, {})(std::move(bytes), std::move(problem));
}

}  // namespace huruf
