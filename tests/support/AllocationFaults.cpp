// SPDX-License-Identifier: Apache-2.0
// The replaced global operator new and delete behind AllocationFaults.
#include "tests/support/AllocationFaults.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace svx::test {
namespace {

// Routes the operator new and delete forms defined below through malloc and free, and keeps one
// process-wide record of what passes while a scope is active. Constructing a scope overwrites that
// record and destroying it only clears the active flag, so the figures describe the latest scope
// and scopes do not nest. The throwing forms call allocate, the nothrow forms wrap it, and the
// deletes end in release.
struct State {
    bool active = false;
    std::int64_t failAt = AllocationFaults::never;
    std::int64_t requests = 0;
    std::int64_t releases = 0;
    bool fired = false;
    std::size_t largest = 0;
};

// Constant initialisation has the record ready before dynamic initialisers run, since those may
// already call operator new.
constinit State state;

void* allocate(std::size_t size) {
    if (state.active) {
        state.largest = std::max(state.largest, size);
        // The count is compared before it is raised, so failAt 2 lets two requests through and
        // fails the third; never is -1, which a count starting at 0 does not match.
        if (state.requests++ == state.failAt) {
            state.fired = true;
            throw std::bad_alloc();
        }
    }
    // malloc(0) may return null, which would pass for exhaustion, so an empty request takes one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void release(void* p) noexcept {
    // Deleting null is legal and frees no block, so it must not lower live().
    if (state.active && p != nullptr) {
        ++state.releases;
    }
    std::free(p);
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

AllocationFaults::AllocationFaults(std::int64_t failAt) noexcept {
    state = State{true, failAt, 0, 0, false, 0};
}

AllocationFaults::~AllocationFaults() {
    state.active = false;
}

bool AllocationFaults::observable() noexcept {
    // One probe, through volatile pointers so that the pair is not optimised away; the state of
    // a scope that is alive meanwhile is kept as it was.
    static const bool ours = [] {
        const State saved = state;
        state = State{true, never, 0, 0, false, 0};
        void* (*volatile allocateOne)(std::size_t) = ::operator new;
        void (*volatile releaseOne)(void*) noexcept = ::operator delete;
        releaseOne(allocateOne(1));
        const bool counted = state.requests == 1;
        state = saved;
        return counted;
    }();
    return ours;
}

std::int64_t AllocationFaults::requests() const noexcept {
    return state.requests;
}

bool AllocationFaults::fired() const noexcept {
    return state.fired;
}

std::int64_t AllocationFaults::live() const noexcept {
    // The failed request was counted but produced no block: three requests, the third failed, and
    // one release leave 1.
    return state.requests - (state.fired ? 1 : 0) - state.releases;
}

std::size_t AllocationFaults::largestRequest() const noexcept {
    return state.largest;
}

} // namespace svx::test

void* operator new(std::size_t size) {
    return svx::test::allocate(size);
}
void* operator new[](std::size_t size) {
    return svx::test::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return svx::test::allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return svx::test::allocateOrNull(size);
}
void operator delete(void* p) noexcept {
    svx::test::release(p);
}
void operator delete[](void* p) noexcept {
    svx::test::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    svx::test::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    svx::test::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    svx::test::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    svx::test::release(p);
}
