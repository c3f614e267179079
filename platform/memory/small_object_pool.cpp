/*
 * Handles what the header's inline paths pass on: empty or full lists, large blocks and thread
 * exit. Lists are per thread, so no lock is needed.
 */
#include "platform/memory/small_object_pool.h"

namespace huruf::pool::detail {

namespace {

// Gives the kept blocks back when the thread ends.
struct Reaper {
    ~Reaper() {
        // Set before emptying, so blocks released later in the thread's exit are not kept.
        t_lists.closed = true;
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = t_lists.heads[c]) {
                t_lists.heads[c] = block->next;
                ::operator delete(block);
            }
            t_lists.counts[c] = 0;
        }
    }
    // Using the thread-local object is what constructs it and registers its destructor.
    void arm() {}
};
thread_local Reaper t_reaper;

}  // namespace

thread_local constinit Lists t_lists{};

void* allocateFromHeap(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (!kPooling || bytes > kLargest) return ::operator new(bytes);
    t_reaper.arm();
    // Rounded up to the whole class: 17 bytes take 32, so the block fits any later request there.
    return ::operator new((sizeClass(bytes) + 1) * kGrain);
}

void releaseToHeap(void* block, std::size_t bytes) noexcept {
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

}  // namespace huruf::pool::detail
