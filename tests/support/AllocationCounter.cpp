// Kept apart from the tests: GCC misreads new/delete pairs as mismatched when
// it can see these definitions inline.
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace qm::test {
std::atomic<bool> g_countAllocations{false};
std::atomic<int> g_allocations{0};
} // namespace qm::test

void* operator new(std::size_t n) {
    if (qm::test::g_countAllocations) ++qm::test::g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
