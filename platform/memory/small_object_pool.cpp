#include "platform/memory/small_object_pool.h"

#include <cstdint>

namespace huruf::pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 512;  // bigger blocks are rare and go to the heap
constexpr std::size_t kClasses = kLargest / kGrain;
// Blocks kept per size at most: a screen of a few thousand instances, not every block a
// past screen once held.
constexpr std::uint32_t kKeptPerClass = 4096;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that it stays usable while the thread's other objects are destroyed.
struct Lists {
    FreeBlock* heads[kClasses];
    std::uint32_t counts[kClasses];
    bool closed;  // the thread is ending: blocks go back to the heap from now on
};
thread_local Lists t_lists{};

// Gives the kept blocks back when the thread ends.
struct Reaper {
    ~Reaper() {
        t_lists.closed = true;
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = t_lists.heads[c]) {
                t_lists.heads[c] = block->next;
                ::operator delete(block);
            }
            t_lists.counts[c] = 0;
        }
    }
    void arm() {}
};
thread_local Reaper t_reaper;

std::size_t sizeClass(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (!kPooling || bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = sizeClass(bytes);
    if (FreeBlock* block = t_lists.heads[c]) {
        t_lists.heads[c] = block->next;
        --t_lists.counts[c];
        return block;
    }
    t_reaper.arm();
    return ::operator new((c + 1) * kGrain);
}

void release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (!kPooling || bytes > kLargest) return ::operator delete(block);
    const std::size_t c = sizeClass(bytes);
    if (t_lists.closed || t_lists.counts[c] >= kKeptPerClass) return ::operator delete(block);
    t_reaper.arm();
    auto* free = static_cast<FreeBlock*>(block);
    free->next = t_lists.heads[c];
    t_lists.heads[c] = free;
    ++t_lists.counts[c];
}

}  // namespace huruf::pool
