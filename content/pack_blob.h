#pragma once
// The default pack's blob (content/build_pack.py): "HURUFPAK", a 32-bit count, then per file
// its path (32-bit length and bytes) and where its bytes lie (64-bit offset and size), all
// little-endian. The executable carries it; the web build fetches it as a file.

#include <optional>
#include <string_view>
#include <vector>

namespace huruf {

struct PackBlobEntry {
    std::string_view path;
    std::string_view bytes;
};

// The blob's files sorted by path, as views of `blob`; nothing when the blob is damaged.
std::optional<std::vector<PackBlobEntry>> readPackBlob(std::string_view blob);

// A file of a sorted index by its path.
std::optional<std::string_view> findInPackBlob(const std::vector<PackBlobEntry>& entries, std::string_view path);

}  // namespace huruf
