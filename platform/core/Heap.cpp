#include "platform/core/Heap.h"

// A C library header first: it is what tells which C library this is (__GLIBC__).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bs {

void Heap::giveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace bs
