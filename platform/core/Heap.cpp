#include "platform/core/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bs {

namespace {
// Blocks from this size up are mapped on their own: every picture and texture, most sounds.
// Setting it also stops the C library from raising it after the first big free, which would
// send later pictures into the heap, where freeing them no longer shrinks it.
constexpr int kOwnPagesFrom = 128 * 1024;
constexpr int kTrimAbove = 256 * 1024;
}  // namespace

void Heap::tune() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
    // The audio and display threads allocate little: one pool serves them without keeping
    // a 64 MB arena reservation per thread.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void Heap::giveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace bs
