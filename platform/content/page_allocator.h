#pragma once
// An allocator for a large buffer that lives briefly (a document's nodes): from a size up,
// the buffer gets pages of its own from the system and gives them back when it goes.
// The C library would otherwise keep it in its heap after the first such buffer is freed,
// where the next one is slower to fill and its memory stays with the process.

#include <cstddef>
#include <memory>
#include <new>

// The sanitizers' builds keep the heap, whose blocks they watch for reads out of bounds.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HURUF_HEAP_ONLY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HURUF_HEAP_ONLY 1
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(HURUF_HEAP_ONLY)
#include <sys/mman.h>
#define HURUF_OWN_PAGES 1
#endif

namespace huruf::content {

template <typename T>
struct PageAllocator {
    using value_type = T;
    static constexpr std::size_t kOwnPagesFrom = 256 * 1024;  // bytes

    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) {}

    T* allocate(std::size_t n) {
#ifdef HURUF_OWN_PAGES
        if (n * sizeof(T) >= kOwnPagesFrom) {
            if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
            void* pages = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (pages == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T*>(pages);
        }
#endif
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
#ifdef HURUF_OWN_PAGES
        if (n * sizeof(T) >= kOwnPagesFrom) {
            ::munmap(p, n * sizeof(T));
            return;
        }
#endif
        std::allocator<T>().deallocate(p, n);
    }
    template <typename U>
    bool operator==(const PageAllocator<U>&) const {
        return true;
    }
};

}  // namespace huruf::content
