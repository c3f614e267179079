#include "content/embedded_pack.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

// Bounds of the blob, from content/embedded_pack.S.
extern "C" const char huruf_embedded_pack[];
extern "C" const char huruf_embedded_pack_end[];

namespace huruf {

namespace {

struct Entry {
    std::string_view path;
    std::string_view bytes;
};

std::uint64_t readLe(std::string_view blob, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(blob[at + std::size_t(i)]);
    return value;
}

// The blob's index, sorted by path. The blob is made by the build, so a fault in it is a
// broken build: the program says so and stops rather than running on half a pack.
std::vector<Entry> readIndex() {
    const std::string_view blob(huruf_embedded_pack, std::size_t(huruf_embedded_pack_end - huruf_embedded_pack));
    auto broken = [] {
        std::fputs("huruf: the built-in content pack is damaged; rebuild the program\n", stderr);
        std::abort();
    };
    if (blob.size() < 12 || blob.substr(0, 8) != "HURUFPAK") broken();
    const std::uint64_t count = readLe(blob, 8, 4);
    std::vector<Entry> entries;
    std::size_t at = 12;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (blob.size() - at < 4) broken();
        const std::uint64_t length = readLe(blob, at, 4);
        at += 4;
        if (blob.size() - at < length + 16) broken();
        std::string_view path = blob.substr(at, std::size_t(length));
        at += std::size_t(length);
        const std::uint64_t offset = readLe(blob, at, 8), size = readLe(blob, at + 8, 8);
        at += 16;
        if (offset > blob.size() || size > blob.size() - offset) broken();
        entries.push_back({path, blob.substr(std::size_t(offset), std::size_t(size))});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return entries;
}

const std::vector<Entry>& index() {
    static const std::vector<Entry> entries = readIndex();
    return entries;
}

std::optional<std::string_view> find(std::string_view path) {
    const auto& entries = index();
    auto it = std::lower_bound(entries.begin(), entries.end(), path,
                               [](const Entry& e, std::string_view p) { return e.path < p; });
    if (it == entries.end() || it->path != path) return std::nullopt;
    return it->bytes;
}

}  // namespace

std::string_view embeddedContentJson() { return find("content.json").value_or(std::string_view()); }

std::optional<std::string_view> readEmbeddedFile(const std::string& relativePath) { return find(relativePath); }

}  // namespace huruf
