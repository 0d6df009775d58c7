// In a file of its own, so that the compiler never sees these inlined into the code
// that allocates (it would take free() after operator new for a mismatch).
#include "bench/counting_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic: the thread that drains a pipe runs beside the timed code.
std::atomic<long long> allocations{0};

}  // namespace

long long allocations_so_far() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
