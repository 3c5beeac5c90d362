#include "AllocCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {

std::atomic<uint64_t> g_count{0};
std::atomic<int> g_traceLeft{0};
thread_local bool t_inTrace = false;

void traceOne() {
    if (t_inTrace || g_traceLeft.load(std::memory_order_relaxed) <= 0) return;
    // backtrace() may allocate the first time it runs; do not trace that.
    t_inTrace = true;
    if (g_traceLeft.fetch_sub(1) > 0) {
        void* frames[24];
        int n = backtrace(frames, 24);
        static const char line[] = "---- allocation during a measured frame\n";
        (void)!write(2, line, sizeof line - 1);
        backtrace_symbols_fd(frames, n, 2);
    }
    t_inTrace = false;
}

void* allocate(std::size_t n, std::size_t align = 0) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    traceOne();
    if (n == 0) n = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                                : std::malloc(n);
    return p;
}

void* allocateOrThrow(std::size_t n, std::size_t align = 0) {
    void* p = allocate(n, align);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

namespace bench {

uint64_t allocationCount() {
    return g_count.load(std::memory_order_relaxed);
}

void armAllocationTrace(int limit) {
    if (std::getenv("QM_BENCH_ALLOC_TRACE")) g_traceLeft = limit;
}

void disarmAllocationTrace() {
    g_traceLeft = 0;
}

} // namespace bench

void* operator new(std::size_t n) {
    return allocateOrThrow(n);
}
void* operator new[](std::size_t n) {
    return allocateOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return allocateOrThrow(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return allocateOrThrow(n, std::size_t(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(n, std::size_t(a));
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
