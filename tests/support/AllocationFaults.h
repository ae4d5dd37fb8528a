// SPDX-License-Identifier: Apache-2.0
// Fault injection for the process's global allocator, the loaded plug-in's allocations included.
#pragma once

#include <cstddef>
#include <cstdint>

namespace svx::test {

// This test executable replaces the global operator new and delete (all of them, over malloc
// and free); the loaded library's references bind to these replacements. While a scope is
// alive the allocator counts requests, remembers the largest one and, if asked, throws
// std::bad_alloc for exactly one of them. Not thread-safe: scopes are for single-threaded tests.
class AllocationFaults {
public:
    static constexpr std::int64_t never = -1;

    // False when a tool such as valgrind has put its own operator new in place of ours: the
    // scopes then see nothing, and tests that need them skip themselves.
    static bool observable() noexcept;

    // failAt: how many allocations succeed before the one that fails; never for none.
    explicit AllocationFaults(std::int64_t failAt = never) noexcept;
    ~AllocationFaults();
    AllocationFaults(const AllocationFaults&) = delete;
    AllocationFaults& operator=(const AllocationFaults&) = delete;

    std::int64_t requests() const noexcept; // allocations asked for so far, failed one included
    bool fired() const noexcept;            // the planned failure happened
    // Allocations made in the scope minus blocks released in it: what the scope left behind,
    // less what it released of older blocks.
    std::int64_t live() const noexcept;
    std::size_t largestRequest() const noexcept; // bytes
};

} // namespace svx::test
