#pragma once
// Recycled memory for the small objects that every arrival makes and every frame change
// discards by the dozen: instances, their behaviours and their handler lists. A freed block
// goes on its thread's list for its size, and the next object of that size takes it, so a
// jump that re-creates a page of instances spends almost nothing in malloc and free.
// Under the address sanitizer blocks go straight to the heap, so that a use after free is
// still caught.

#include <cstddef>
#include <new>

namespace huruf::pool {

void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;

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
