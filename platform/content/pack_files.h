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

// What a pack fetched in parts announces of a file that comes after the load: an image's size
// or a sound's facts, as the site's build read them from the file.
struct LaterFile {
    int width = 0, height = 0;  // images
    SoundAsset sound;           // sounds: encoding, rate, channels, frames, seconds
};

struct PackFile {
    enum class Status { Ok, Missing, Unreadable, NotAFile, TooLarge, Outside, LinkLoop, BrokenLink };
    Status status = Status::Missing;
    std::string bytes;
    std::string_view lasting;  // instead of bytes, when the source's bytes outlive the pack
    std::string resolvedPath;  // empty for embedded packs
    // Set, with status Ok and no bytes, for a file that comes after the load.
    std::optional<LaterFile> later;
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
