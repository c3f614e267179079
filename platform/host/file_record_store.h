#pragma once
// The learner record kept in a file: the window's under the user's data folder, the
// driver's where its flag says. A write goes whole to a temporary file beside it, is flushed
// to the disk, and is renamed over the old one, and the folder is flushed too, so a crash
// or a kill at any moment leaves the old record or the new one. A file set aside is renamed
// beside it. Export writes the one file a family keeps beside the record, and import reads
// it from there.

#include <string>

#include "platform/host/record_store.h"

namespace huruf {

class FileRecordStore final : public RecordStore {
public:
    // `path`: the record's file; its folder is made when first written.
    explicit FileRecordStore(std::string path);

    // The window's: $XDG_DATA_HOME/huruf/record.huruf, else ~/.local/share/huruf/record.huruf;
    // empty when neither folder is known.
    static std::string windowPath();

    std::optional<std::string> read(std::string& problem) override;
    bool write(std::string_view bytes, std::string& problem) override;
    void erase() override;
    std::string setAside() override;
    bool exportFile(std::string_view bytes, std::string& where) override;
    void askImport(ImportTaker take) override;

    const std::string& path() const { return m_path; }
    std::string exchangePath() const;

private:
    std::string m_path;
};

// Writes `bytes` to `path` whole (temporary file, flush, rename, folder flushed); false with
// the reason when it could not.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& problem);
// Reads the whole of `path`, at most `largest` bytes; nothing, with `problem` empty when it
// does not exist, else the reason.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t largest, std::string& problem);

}  // namespace huruf
