// SPDX-License-Identifier: Apache-2.0
// AllocationFaults for a plug-in whose allocations this executable cannot see: the Windows DLL
// carries its own runtime, so no operator new of ours is ever called for it. Every scope is
// inert and observable() is false, so the tests that count allocations skip those checks.
#include "tests/support/AllocationFaults.h"

namespace svx::test {

AllocationFaults::AllocationFaults(std::int64_t) noexcept {}

AllocationFaults::~AllocationFaults() = default;

bool AllocationFaults::observable() noexcept {
    return false;
}

std::int64_t AllocationFaults::requests() const noexcept {
    return 0;
}

bool AllocationFaults::fired() const noexcept {
    return false;
}

std::int64_t AllocationFaults::live() const noexcept {
    return 0;
}

std::size_t AllocationFaults::largestRequest() const noexcept {
    return 0;
}

} // namespace svx::test
