// SPDX-License-Identifier: Apache-2.0
// Counts heap allocations of the whole process, the dynamically loaded plug-in included.
#pragma once

#include <cstdint>

namespace svx::bench {

struct AllocationCount {
    std::uint64_t calls = 0; // malloc, calloc, realloc and the aligned forms
    std::uint64_t bytes = 0; // bytes requested by those calls
};

// While a counter lives, every allocation in the process is counted. The executable replaces
// malloc and its relatives and forwards them to the C library's own; a module loaded with
// dlopen binds its malloc calls (those of operator new in the shared C++ runtime included)
// to the first definition in the global scope, which is the executable's.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // What has been counted since construction.
    AllocationCount count() const;

private:
    AllocationCount atStart;
};

} // namespace svx::bench
