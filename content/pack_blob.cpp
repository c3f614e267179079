/*
 * Turns a blob into an index sorted by path and finds files in it by binary search. Paths and
 * bytes are views into the blob, so it must outlive the entries. One entry that does not fit
 * rejects the whole blob.
 */
#include "content/pack_blob.h"

#include <algorithm>
#include <cstdint>

namespace huruf {

namespace {

// Goes from the highest byte down: the bytes 02 01 give 1 << 8 | 2 = 258. The cast keeps bytes
// above 0x7F from being sign-extended.
std::uint64_t readLe(std::string_view blob, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(blob[at + std::size_t(i)]);
    return value;
}

}  // namespace

std::optional<std::vector<PackBlobEntry>> readPackBlob(std::string_view blob) {
    if (blob.size() < 12 || blob.substr(0, 8) != "HURUFPAK") return std::nullopt;
    const std::uint64_t count = readLe(blob, 8, 4);
    std::vector<PackBlobEntry> entries;
    std::size_t at = 12;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (blob.size() - at < 4) return std::nullopt;
        const std::uint64_t length = readLe(blob, at, 4);
        at += 4;
        if (blob.size() - at < length + 16) return std::nullopt;
        std::string_view path = blob.substr(at, std::size_t(length));
        at += std::size_t(length);
        const std::uint64_t offset = readLe(blob, at, 8), size = readLe(blob, at + 8, 8);
        at += 16;
        // Compared by subtraction, because offset + size could wrap round in 64 bits and pass.
        if (offset > blob.size() || size > blob.size() - offset) return std::nullopt;
        entries.push_back({path, blob.substr(std::size_t(offset), std::size_t(size))});
    }
    std::sort(entries.begin(), entries.end(), [](const PackBlobEntry& a, const PackBlobEntry& b) { return a.path < b.path; });
    return entries;
}

// The binary search needs the path order that readPackBlob leaves; an unsorted vector could miss
// files it holds.
std::optional<std::string_view> findInPackBlob(const std::vector<PackBlobEntry>& entries, std::string_view path) {
    auto it = std::lower_bound(entries.begin(), entries.end(), path,
                               [](const PackBlobEntry& e, std::string_view p) { return e.path < p; });
    if (it == entries.end() || it->path != path) return std::nullopt;
    return it->bytes;
}

}  // namespace huruf
