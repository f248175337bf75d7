// Memory for pixel buffers. Pixels are left unset when a buffer is made
// (whoever owns it writes every one), and a buffer the size of a frame is
// backed by huge pages where the system lends them, so that it costs a few
// page faults instead of thousands.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace engine {

void* allocatePixels(size_t bytes);
void freePixels(void* block, size_t bytes);
// Has SDL's own memory (its surfaces and textures) come the same way: large
// blocks on huge pages. Call before anything else of SDL; false when SDL
// would not take it.
bool usePixelMemoryForSDL();

template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(size_t n) { return static_cast<T*>(allocatePixels(n * sizeof(T))); }
    void deallocate(T* block, size_t n) { freePixels(block, n * sizeof(T)); }
    // Made without a value: left unset.
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
    template <typename U>
    bool operator!=(const PixelAllocator<U>&) const {
        return false;
    }
};

}  // namespace engine
