#include "platform/HeapCounter.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QM_HEAP_UNCOUNTED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_HEAP_UNCOUNTED 1
#endif
// The browser's C library has no glibc entry points to pass calls on to.
#ifdef __EMSCRIPTEN__
#define QM_HEAP_UNCOUNTED 1
#endif

#ifdef QM_HEAP_UNCOUNTED

namespace qm::platform {
bool heapCountsAvailable() {
    return false;
}
HeapCounts heapCounts() {
    return {};
}
void noteDriverLibraries() {}
void armAllocationTrace(int) {}
void disarmAllocationTrace() {}
UncountedHere::UncountedHere() {}
UncountedHere::~UncountedHere() {}
} // namespace qm::platform

#else

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include <execinfo.h>
#include <link.h>
#include <unistd.h>

// glibc's own allocator under its second name: what the definitions below
// hand every call on to, so that nothing but the count changes.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

struct CodeRange {
    uintptr_t begin = 0, end = 0;
};

// Written once from the main thread before `rangeCount` publishes them; read
// from any thread inside malloc, so no lock and no allocation.
constexpr int kMaxRanges = 64;
CodeRange g_ranges[kMaxRanges];
std::atomic<int> g_rangeCount{0};

std::atomic<uint64_t> g_driver{0}, g_other{0};
std::atomic<int> g_traceLeft{0};
thread_local bool t_inTrace = false;
thread_local int t_uncounted = 0;

bool fromDriver(const void* caller) {
    const auto a = reinterpret_cast<uintptr_t>(caller);
    const int n = g_rangeCount.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        if (a >= g_ranges[i].begin && a < g_ranges[i].end) return true;
    return false;
}

void traceOne() {
    if (t_inTrace || g_traceLeft.load(std::memory_order_relaxed) <= 0) return;
    // backtrace() allocates the first time it runs; that one is not traced.
    t_inTrace = true;
    if (g_traceLeft.fetch_sub(1) > 0) {
        void* frames[24];
        const int n = backtrace(frames, 24);
        static const char line[] = "---- allocation\n";
        (void)!write(2, line, sizeof line - 1);
        backtrace_symbols_fd(frames, n, 2);
    }
    t_inTrace = false;
}

void count(const void* caller) {
    if (t_uncounted > 0) return;
    if (fromDriver(caller)) {
        g_driver.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    g_other.fetch_add(1, std::memory_order_relaxed);
    traceOne();
}

// Mesa's drivers and what loads them; their C++ code (LLVM) allocates
// through operator new, which is defined here too, so it is told apart the
// same way.
bool isDriverLibrary(const char* path) {
    static const char* const kNames[] = {"libGL",   "libEGL",  "libgallium", "libLLVM", "libglapi",
                                         "_dri.so", "libGLES", "libgbm",     "libdrm",  "libvulkan"};
    const char* base = std::strrchr(path, '/');
    base = base ? base + 1 : path;
    for (const char* n : kNames)
        if (std::strstr(base, n)) return true;
    return false;
}

int noteRanges(dl_phdr_info* info, size_t, void* data) {
    int& n = *static_cast<int*>(data);
    if (!info->dlpi_name || !isDriverLibrary(info->dlpi_name)) return 0;
    for (int i = 0; i < info->dlpi_phnum && n < kMaxRanges; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
        const uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        g_ranges[n++] = {begin, begin + ph.p_memsz};
    }
    return 0;
}

void* newOrThrow(size_t n, const void* caller, size_t align = 0) {
    count(caller);
    if (n == 0) n = 1;
    void* p = align > alignof(std::max_align_t) ? __libc_memalign(align, n) : __libc_malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}

void* newOrNull(size_t n, const void* caller, size_t align = 0) {
    count(caller);
    if (n == 0) n = 1;
    return align > alignof(std::max_align_t) ? __libc_memalign(align, n) : __libc_malloc(n);
}

} // namespace

namespace qm::platform {

bool heapCountsAvailable() {
    return true;
}

HeapCounts heapCounts() {
    return {g_driver.load(std::memory_order_relaxed), g_other.load(std::memory_order_relaxed)};
}

void noteDriverLibraries() {
    // Only ranges past the published count are written, so a reader never
    // sees one half made.
    int n = g_rangeCount.load(std::memory_order_relaxed);
    if (n > 0) return;
    dl_iterate_phdr(noteRanges, &n);
    g_rangeCount.store(n, std::memory_order_release);
}

void armAllocationTrace(int limit) {
    g_traceLeft = limit;
}

void disarmAllocationTrace() {
    g_traceLeft = 0;
}

UncountedHere::UncountedHere() {
    ++t_uncounted;
}

UncountedHere::~UncountedHere() {
    --t_uncounted;
}

} // namespace qm::platform

#define QM_CALLER __builtin_return_address(0)

extern "C" {

void* malloc(size_t n) {
    count(QM_CALLER);
    return __libc_malloc(n);
}

void* calloc(size_t count_, size_t n) {
    count(QM_CALLER);
    return __libc_calloc(count_, n);
}

// A realloc may move the block: it is an allocation as far as cost goes.
void* realloc(void* p, size_t n) {
    count(QM_CALLER);
    return __libc_realloc(p, n);
}

void* aligned_alloc(size_t align, size_t n) {
    count(QM_CALLER);
    return __libc_memalign(align, n);
}

void free(void* p) {
    __libc_free(p);
}

} // extern "C"

void* operator new(size_t n) {
    return newOrThrow(n, QM_CALLER);
}
void* operator new[](size_t n) {
    return newOrThrow(n, QM_CALLER);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    return newOrNull(n, QM_CALLER);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    return newOrNull(n, QM_CALLER);
}
void* operator new(size_t n, std::align_val_t a) {
    return newOrThrow(n, QM_CALLER, size_t(a));
}
void* operator new[](size_t n, std::align_val_t a) {
    return newOrThrow(n, QM_CALLER, size_t(a));
}
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return newOrNull(n, QM_CALLER, size_t(a));
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return newOrNull(n, QM_CALLER, size_t(a));
}

void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}

#endif
