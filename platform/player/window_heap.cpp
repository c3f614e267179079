/*
 * Tunes glibc's allocator for the whole process; with any other C library both functions do
 * nothing.
 */
#include "platform/player/window_heap.h"

#include <cstddef>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace huruf {

namespace {

constexpr int kArenas = 2;
constexpr int kOwnMappingBytes = 128 << 10;
constexpr int kTrimBytes = 128 << 10;

}  // namespace

void limitWindowHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
    // Setting this by hand also stops glibc from raising the threshold as large blocks are freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
#endif
}

void releaseFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace huruf
