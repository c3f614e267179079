#pragma once
// Access to the files a pack names: path checks and the readers for a folder or an
// embedded pack.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/content_loader.h"

namespace huruf::content {

struct PackFile {
    enum class Status { Ok, Missing, Unreadable, NotAFile, TooLarge, Outside, LinkLoop, BrokenLink };
    Status status = Status::Missing;
    std::string bytes;
    std::string_view lasting;  // instead of bytes, when the source's bytes outlive the pack
    std::string resolvedPath;  // empty for embedded packs
    std::string_view data() const { return lasting.data() ? lasting : std::string_view(bytes); }
};

using PackFileSource = std::function<PackFile(const std::string& relativePath)>;

// Why a path from content.json may not be used, or nothing when it is fine. Any `..`
// component is refused rather than normalised.
std::optional<std::string> pathProblem(std::string_view path);

// Reads files under a folder, refusing links and paths that end up outside it.
PackFileSource folderSource(const std::filesystem::path& folder);

// Adapts a caller's reader (embedded pack).
PackFileSource readerSource(const PackFileReader& reader);

// Adapts a reader of bytes that stay in memory for the whole run (a pack built into the
// program); the pack keeps views of them.
PackFileSource lastingSource(const LastingFileReader& reader);

// Message for a failed read of `path`.
std::string describeFailure(const PackFile& file, const std::string& path);

}  // namespace huruf::content
