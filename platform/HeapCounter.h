#pragma once
// Counts every heap allocation the process makes, C and C++ alike (malloc,
// calloc, realloc, aligned_alloc and every operator new), and tells the GL
// driver's apart from the rest by who called: the software rasteriser
// allocates in its draw calls, and those are not ours to fix. Not counted
// under the sanitizers, which own the allocator there.

#include <cstdint>

namespace qm::platform {

struct HeapCounts {
    uint64_t driver = 0; // called from the GL driver's libraries
    uint64_t other = 0;  // the game, the engine, SDL and the C++ library
};

bool heapCountsAvailable();
HeapCounts heapCounts();

// Learns where the driver's code is mapped. Call once the GL context exists
// (the driver is loaded with it); until then every allocation counts as other.
void noteDriverLibraries();

// While armed, each allocation prints its call stack to stderr, at most
// `limit` of them, to find where a frame allocates.
void armAllocationTrace(int limit);
void disarmAllocationTrace();

// While one lives, this thread's allocations are not counted (nor traced):
// for what the automation does around a run, like writing its log.
class UncountedHere {
public:
    UncountedHere();
    ~UncountedHere();
    UncountedHere(const UncountedHere&) = delete;
    UncountedHere& operator=(const UncountedHere&) = delete;
};

} // namespace qm::platform
