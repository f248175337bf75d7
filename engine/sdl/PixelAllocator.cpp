/*
 * Supplies memory for pixels, with blocks of 2 MiB or more aligned for huge pages and smaller ones
 * from the ordinary heap. The same split serves the engine's own buffers and, once installed,
 * SDL's allocations.
 */
#include "engine/PixelAllocator.h"

#include <SDL.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;  // bytes; smaller buffers come from the heap

size_t roundedUp(size_t bytes) {
    // Whole huge pages, as aligned_alloc() expects a multiple of the alignment: 3 MiB becomes 4
    // MiB.
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// A large block on huge pages, or null.
void* largeBlock(size_t bytes) {
    void* block = std::aligned_alloc(kHugePage, roundedUp(bytes));
    if (block)
        madvise(block, roundedUp(bytes), MADV_HUGEPAGE);  // a hint: ignored where not offered
    return block;
}

void* sdlMalloc(size_t bytes) {
    return bytes < kHugePage ? std::malloc(bytes) : largeBlock(bytes);
}
void* sdlCalloc(size_t count, size_t size) {
    const size_t bytes = count * size;
    // If the product overflowed, dividing it back does not give count.
    if (size != 0 && bytes / size != count) return nullptr;
    if (bytes < kHugePage) return std::calloc(count, size);
    void* block = largeBlock(bytes);
    // Unlike calloc(), aligned_alloc() leaves the contents undefined.
    if (block) std::memset(block, 0, bytes);
    return block;
}
void* sdlRealloc(void* block, size_t bytes) {
    // Serves both kinds of block, since aligned_alloc() memory also belongs to the C heap. The
    // result need not stay aligned to a huge page.
    return std::realloc(block, bytes);
}
void sdlFree(void* block) {
    std::free(block);
}
}  // namespace

void* allocatePixels(size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    void* block = largeBlock(bytes);
    if (!block) throw std::bad_alloc();
    return block;
}

// Belongs before SDL's first allocation, so that no block is freed by functions other than those
// that made it.
bool usePixelMemoryForSDL() {
    return SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree) == 0;
}

// The size must be the one given to allocatePixels(), because it alone decides how the block is
// freed.
void freePixels(void* block, size_t bytes) {
    if (bytes < kHugePage) {
        ::operator delete(block);
    } else {
        std::free(block);
    }
}

}  // namespace engine
