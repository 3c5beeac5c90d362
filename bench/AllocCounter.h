#pragma once
// Counts every global operator new in the bench binary, so a benchmark can
// report heap allocations per frame. Only C++ allocations are seen: the GL
// driver's own mallocs are not ours to fix.

#include <cstdint>

namespace bench {

uint64_t allocationCount();

// While armed, each allocation prints its call stack to stderr (at most
// `limit` of them), to find where a steady-state frame allocates. Armed only
// when QM_BENCH_ALLOC_TRACE is set in the environment.
void armAllocationTrace(int limit);
void disarmAllocationTrace();

} // namespace bench
