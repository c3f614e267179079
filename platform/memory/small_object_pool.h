#pragma once
// Recycled memory for the small objects that every arrival makes and every frame change
// discards by the dozen: instances, their behaviours and their handler lists. A freed block
// goes on its thread's list for its size, and the next object of that size takes it, so a
// jump that re-creates a page of instances spends almost nothing in malloc and free.
// Under the address sanitizer blocks go straight to the heap, so that a use after free is
// still caught.

#include <cstddef>
#include <cstdint>
#include <new>

namespace huruf::pool {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooling = false;
#else
inline constexpr bool kPooling = true;
#endif
#else
inline constexpr bool kPooling = true;
#endif

inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kLargest = 512;  // bigger blocks are rare and go to the heap
inline constexpr std::size_t kClasses = kLargest / kGrain;
// Blocks kept per size at most: a screen of a few thousand instances, not every block a
// past screen once held.
inline constexpr std::uint32_t kKeptPerClass = 4096;

namespace detail {

struct FreeBlock {
    FreeBlock* next;
};

// Plain data with a constant initial value, so that the inline paths below reach it
// without a thread-local initialisation check, and it stays usable while the thread's
// other objects are destroyed.
struct Lists {
    FreeBlock* heads[kClasses];
    std::uint32_t counts[kClasses];
    bool closed;  // the thread is ending: blocks go back to the heap from now on
};
extern thread_local constinit Lists t_lists;

// The size class of 1 to kLargest bytes.
inline std::size_t sizeClass(std::size_t bytes) { return (bytes - 1) / kGrain; }

// The paths that reach the heap: a class with no free block, a block too big to keep.
void* allocateFromHeap(std::size_t bytes);
void releaseToHeap(void* block, std::size_t bytes) noexcept;

}  // namespace detail

inline void* allocate(std::size_t bytes) {
    // bytes - 1 wraps for 0, which the heap path takes.
    if (kPooling && bytes - 1 < kLargest) {
        detail::Lists& lists = detail::t_lists;
        const std::size_t c = detail::sizeClass(bytes);
        if (detail::FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            --lists.counts[c];
            return block;
        }
    }
    return detail::allocateFromHeap(bytes);
}

inline void release(void* block, std::size_t bytes) noexcept {
    if (kPooling && block && bytes - 1 < kLargest) {
        detail::Lists& lists = detail::t_lists;
        const std::size_t c = detail::sizeClass(bytes);
        // An empty list may be this thread's first: the heap path arms the clean-up.
        if (lists.heads[c] && lists.counts[c] < kKeptPerClass) {
            auto* free = static_cast<detail::FreeBlock*>(block);
            free->next = lists.heads[c];
            lists.heads[c] = free;
            ++lists.counts[c];
            return;
        }
    }
    detail::releaseToHeap(block, bytes);
}

// Gives a class and everything derived from it pooled instances. Deleting through a base
// pointer needs a virtual destructor, which makes the sized delete see the object's own size.
struct Pooled {
    static void* operator new(std::size_t bytes) { return allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { release(block, bytes); }
};

// For standard containers and std::allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pool::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pool::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const { return true; }
};

}  // namespace huruf::pool
