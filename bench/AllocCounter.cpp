/*
 * Forwards the benchmarks' allocation counts and trace switch to the platform's heap counter.
 */
#include "AllocCounter.h"

#include "platform/HeapCounter.h"

#include <cstdlib>

namespace bench {

uint64_t allocationCount() {
    return qm::platform::heapCounts().other;
}

uint64_t driverAllocationCount() {
    return qm::platform::heapCounts().driver;
}

void armAllocationTrace(int limit) {
    // Only the variable's presence counts: an empty value arms the trace too.
    if (std::getenv("QM_BENCH_ALLOC_TRACE")) qm::platform::armAllocationTrace(limit);
}

// Called even when the trace was never armed.
void disarmAllocationTrace() {
    qm::platform::disarmAllocationTrace();
}

} // namespace bench
