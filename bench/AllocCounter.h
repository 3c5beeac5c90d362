#pragma once
// Heap allocations of the bench process, malloc and operator new alike, so a
// benchmark can report them per frame; the GL driver's are counted apart.

#include <cstdint>

namespace bench {

// Every allocation not made by the GL driver's libraries.
uint64_t allocationCount();
uint64_t driverAllocationCount();

// While armed, each allocation prints its call stack to stderr (at most
// `limit` of them), to find where a steady-state frame allocates. Armed only
// when QM_BENCH_ALLOC_TRACE is set in the environment.
void armAllocationTrace(int limit);
void disarmAllocationTrace();

} // namespace bench
