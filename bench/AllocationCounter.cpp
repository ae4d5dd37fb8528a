// SPDX-License-Identifier: Apache-2.0
// The process-wide malloc interposers behind AllocationCounter. They only count while a counter
// is active, so that the timed loops run the allocator at its normal cost.
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
// The C library's own entry points. The replacements below forward to these names, since calling
// malloc from inside malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

// A number rather than a flag, so counters may overlap: with two alive, destroying one leaves 1
// and counting goes on.
std::atomic<int> activeCounters{0};
// Both totals only grow and are never reset; each counter subtracts its own starting values.
std::atomic<std::uint64_t> allocationCalls{0};
std::atomic<std::uint64_t> allocationBytes{0};

// Runs before the allocation itself, so a request that then fails is still counted.
inline void noteAllocation(std::size_t size) {
    if (activeCounters.load(std::memory_order_relaxed) != 0) {
        allocationCalls.fetch_add(1, std::memory_order_relaxed);
        allocationBytes.fetch_add(size, std::memory_order_relaxed);
    }
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    noteAllocation(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    noteAllocation(count * size);
    return __libc_calloc(count, size);
}

// Counts the whole new size, not the growth: going from 100 to 150 bytes adds one call and 150
// bytes.
void* realloc(void* pointer, std::size_t size) {
    noteAllocation(size);
    return __libc_realloc(pointer, size);
}

void free(void* pointer) {
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) {
    noteAllocation(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    noteAllocation(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // A power of two shares no bit with its predecessor: 16 & 15 is 0, but 24 & 23 is 16 and gives
    // EINVAL. Rejected requests are not counted, and out is written only on success.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    noteAllocation(size);
    void* pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr) {
        return ENOMEM;
    }
    *out = pointer;
    return 0;
}

} // extern "C"

namespace svx::bench {

AllocationCounter::AllocationCounter() {
    // The baseline is read before counting is switched on, so nothing this counter enables can
    // slip into it.
    atStart = {allocationCalls.load(), allocationBytes.load()};
    activeCounters.fetch_add(1);
}

AllocationCounter::~AllocationCounter() {
    activeCounters.fetch_sub(1);
}

AllocationCount AllocationCounter::count() const {
    return {allocationCalls.load() - atStart.calls, allocationBytes.load() - atStart.bytes};
}

} // namespace svx::bench
