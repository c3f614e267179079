#pragma once
// Where a host keeps the learner record's bytes between runs: a file in the window and the
// driver, IndexedDB in the browser. The host layer's RecordKeeper (record_keeper.h) decides
// what is written and when; a store only moves bytes. A store whose answers come later
// (the browser's) tells the keeper of a failure through RecordKeeper::storeFailed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace huruf {

class RecordStore {
public:
    virtual ~RecordStore() = default;

    // The bytes kept, or nothing when nothing is kept (then `problem` stays empty) or they
    // cannot be read (then it says why).
    virtual std::optional<std::string> read(std::string& problem) = 0;
    // Replaces what is kept with `bytes`, whole: afterwards the old bytes or the new ones are
    // kept, never a part. False, with the reason, when the store refused them (full, denied).
    virtual bool write(std::string_view bytes, std::string& problem) = 0;
    // Deletes what is kept.
    virtual void erase() = 0;
    // Moves what is kept aside, where it is read no more and not lost; says where.
    virtual std::string setAside() = 0;

    // Hands `bytes` to the family as a file: true with where it went in `where`, or false
    // with the reason.
    virtual bool exportFile(std::string_view bytes, std::string& where) = 0;
    // Asks for a file to import; `take` gets its bytes, at once or later, or nothing with the
    // reason when there is none to read.
    using ImportTaker = std::function<void(std::optional<std::string> bytes, std::string problem)>;
    virtual void askImport(ImportTaker take) = 0;

    // The reason of a write that failed after it returned (a store that writes later), once;
    // nothing when none did.
    virtual std::optional<std::string> takeLateFailure() { return std::nullopt; }
};

}  // namespace huruf
