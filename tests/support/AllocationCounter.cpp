/*
 * Replaces the C allocation functions and the forms of operator new and delete for the whole
 * program, and counts allocations between Start and Stop. Each replacement passes through the
 * file-local Count and then goes straight to glibc's own function. Count does nothing until Start
 * arms it, and with stacks switched on it also prints the caller's stack.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

// glibc's own allocator functions, which the replacements below call, so one allocation counts once
// whichever door it came through.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Constant initialised, so these are ready even for allocations made before static constructors
// run.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
bool g_stacks = false;
// Stops recursion: should printing a stack allocate, the nested Count would otherwise print again.
// Per thread, so one thread's printing does not silence another's.
thread_local bool t_inStack = false;

void PrintStack() {
    if (t_inStack) return;
    t_inStack = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char mark[] = "--- allocation\n";
    (void)!write(2, mark, sizeof mark - 1);
    // Writes straight to the descriptor; backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, depth, 2);
    t_inStack = false;
}

void Count() {
    if (!g_counting.load(std::memory_order_relaxed)) return;
    // Relaxed order is enough, as only the total matters and no other data is published through
    // it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_stacks) PrintStack();
}
void* Allocate(std::size_t size) {
    Count();
    // operator new must give a non-null pointer even for zero bytes, so at least one is asked for.
    return __libc_malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    return __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1);
}
} // namespace

namespace AllocationCounter {

void Start() {
    // Read once, at the first Start, so later changes to the environment have no effect. Only the
    // first character is looked at.
    static const bool stacks = [] {
        const char* flag = std::getenv("MORVANE_ALLOCATION_STACKS");
        if (flag && *flag == '1') {
            void* warm[1];
            // Done before counting is armed, so that allocation stays out of the total.
            backtrace(warm, 1); // its first call loads the unwinder, which allocates
            return true;
        }
        return false;
    }();
    g_stacks = stacks;
    g_allocations = 0;
    // Armed last, after the total is reset.
    g_counting = true;
}
long Stop() {
    g_counting = false;
    return g_allocations.load();
}
// The replacements below sit outside this namespace, so their Count() is the file-local one that
// adds, not this getter.
long Count() {
    return g_allocations.load();
}
bool Counting() {
    return g_counting.load();
}
void Mark(const char* line) {
    // Stop leaves this flag alone, so a mark can still be written after counting ends.
    if (!g_stacks) return;
    static const char mark[] = "=== ";
    (void)!write(2, mark, sizeof mark - 1);
    std::size_t length = 0;
    while (line[length])
        ++length;
    (void)!write(2, line, length);
    (void)!write(2, "\n", 1);
}

} // namespace AllocationCounter

extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
// Counts as one allocation even if the block is resized in place.
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    // The error is the return value, and the caller's pointer is left untouched.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
// Failure reaches the caller as null instead of an exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
// Blocks from both glibc functions used above go back through __libc_free, so every delete does
// the same and ignores size and alignment. Frees are not counted.
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
