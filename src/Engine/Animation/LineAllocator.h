#pragma once

#include <cstddef>
#include <new>

namespace Engine {

/// Allocates on a cache line's boundary, for a small block that every step of an object reads whole: an ordinary
/// allocation starts on 16 bytes, and so a block of 49 to 64 bytes lies across two lines three times in four.
template <class T>
struct LineAllocator {
    using value_type = T;
    static constexpr std::align_val_t LINE{64};

    LineAllocator() = default;
    template <class U>
    LineAllocator(const LineAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), LINE)); }
    void deallocate(T* block, size_t) { ::operator delete(block, LINE); }

    template <class U>
    bool operator==(const LineAllocator<U>&) const {
        return true;
    }
};

}  // namespace Engine
