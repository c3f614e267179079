#include "content/embedded_pack.h"

#include "content/pack_blob.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

// Bounds of the blob, from content/embedded_pack.S.
extern "C" const char huruf_embedded_pack[];
extern "C" const char huruf_embedded_pack_end[];

namespace huruf {

namespace {

// The blob's index, sorted by path. The blob is made by the build, so a fault in it is a
// broken build: the program says so and stops rather than running on half a pack.
std::vector<PackBlobEntry> readIndex() {
    const std::string_view blob(huruf_embedded_pack, std::size_t(huruf_embedded_pack_end - huruf_embedded_pack));
    auto entries = readPackBlob(blob);
    if (!entries) {
        std::fputs("huruf: the built-in content pack is damaged; rebuild the program\n", stderr);
        std::abort();
    }
    return std::move(*entries);
}

const std::vector<PackBlobEntry>& index() {
    static const std::vector<PackBlobEntry> entries = readIndex();
    return entries;
}

std::optional<std::string_view> find(std::string_view path) { return findInPackBlob(index(), path); }

}  // namespace

std::string_view embeddedContentJson() { return find("content.json").value_or(std::string_view()); }

std::optional<std::string_view> readEmbeddedFile(const std::string& relativePath) { return find(relativePath); }

namespace {

// Drops the pages of [from, to) that lie wholly inside the pack, which keeps the driver's
// peak on the menu near 12 MB instead of 18, and the window's near 41 instead of 49. The
// pack is a private mapping of the executable that nothing writes, so a dropped page comes
// back from the file unchanged when touched, even while another thread reads it. The
// read-only data around the pack may hold what the dynamic linker wrote, which must not be
// dropped.
void dropPages(std::uintptr_t from, std::uintptr_t to) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto packFirst = (reinterpret_cast<std::uintptr_t>(huruf_embedded_pack) + page - 1) & ~(page - 1);
    const auto packLast = reinterpret_cast<std::uintptr_t>(huruf_embedded_pack_end) & ~(page - 1);
    const std::uintptr_t first = std::max(from & ~(page - 1), packFirst);
    const std::uintptr_t last = std::min((to + page - 1) & ~(page - 1), packLast);
    // A refusal only leaves the pages in memory.
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace

void letGoOfEmbeddedBytes(std::string_view bytes) {
    // Dropping pages is costly while the loader's threads run (every processor they are on
    // must forget the pages), so small files are let go a batch at a time: the span of the
    // last few, which the loader measures in about the order they lie in the pack. A file
    // still being read in that span merely reads its pages in again.
    constexpr int kFilesPerBatch = 32;
    constexpr std::size_t kBatchBytes = 256 * 1024;
    static std::mutex lock;
    static std::uintptr_t from = UINTPTR_MAX, to = 0;
    static int files = 0;
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    std::uintptr_t dropFrom, dropTo;
    {
        std::lock_guard guard(lock);
        from = std::min(from, start);
        to = std::max(to, start + bytes.size());
        if (++files < kFilesPerBatch && to - from < kBatchBytes) return;
        dropFrom = from;
        dropTo = to;
        from = UINTPTR_MAX;
        to = 0;
        files = 0;
    }
    dropPages(dropFrom, dropTo);
}

void letGoOfEmbeddedPack() {
    dropPages(reinterpret_cast<std::uintptr_t>(huruf_embedded_pack),
              reinterpret_cast<std::uintptr_t>(huruf_embedded_pack_end));
}

}  // namespace huruf
