// What a long-running Windows host can see of a plug-in's footprint in its process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <windows.h>

namespace svx::test {

// The index TlsAlloc hands out next: it climbs when a module takes an index and never frees it.
inline DWORD lowestFreeTlsIndex() {
    const DWORD index = ::TlsAlloc();
    ::TlsFree(index);
    return index;
}

// Committed private memory (heaps, stacks, VirtualAlloc) of the whole process, in bytes.
inline std::size_t committedPrivateBytes() {
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* address = nullptr;
    while (::VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            total += region.RegionSize;
        }
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) {
            break;
        }
        address = next;
    }
    return total;
}

// The handle value the process gets next: it climbs when kernel objects are left open.
inline std::uintptr_t nextHandleValue() {
    const HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ::CloseHandle(event);
    return reinterpret_cast<std::uintptr_t>(event);
}

} // namespace svx::test
