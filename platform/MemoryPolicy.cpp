#include "platform/MemoryPolicy.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qm::platform {

void returnLargeBlocksPromptly() {
#if defined(__GLIBC__)
    // Setting the threshold also turns off its growth: a freed 4 MiB picture
    // would otherwise raise it to 4 MiB and every later picture would come
    // from the heap, which it then fragments.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace qm::platform
