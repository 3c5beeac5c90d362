#pragma once
// Counts heap allocations made while a counter is alive (this test binary
// replaces the global operator new), to hold frame loops to zero.

#include <atomic>

namespace qm::test {

extern std::atomic<bool> g_countAllocations;
extern std::atomic<int> g_allocations;

class AllocationCounter {
public:
    AllocationCounter() {
        g_allocations = 0;
        g_countAllocations = true;
    }
    ~AllocationCounter() { g_countAllocations = false; }
    int count() const { return g_allocations.load(); }
};

} // namespace qm::test
