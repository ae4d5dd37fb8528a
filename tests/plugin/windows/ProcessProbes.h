// SPDX-License-Identifier: Apache-2.0
// What a long-running Windows host can see of a plug-in's footprint in its process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <ostream>
#include <windows.h>
#include <winternl.h>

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

// The kernel handles open in the process, all kinds and semaphores alone.
struct OpenHandles {
    std::size_t total = 0;
    std::size_t semaphores = 0;

    friend std::ostream& operator<<(std::ostream& os, const OpenHandles& h) {
        return os << h.total << " handles open (" << h.semaphores << " semaphores)";
    }
};

// Every handle value is asked for its object's type with NtQueryObject: an invalid value
// fails. Handle values are multiples of 4 handed out from the lowest free one, so the scan ends
// after a long run of invalid values beyond the last valid one.
inline OpenHandles openHandles() {
    using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryObject>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
    OpenHandles found;
    if (query == nullptr) {
        return found;
    }
    constexpr std::uintptr_t emptyRun = 4 * 4096;
    alignas(8) unsigned char buffer[1024];
    std::uintptr_t lastValid = 0;
    for (std::uintptr_t value = 4; value <= lastValid + emptyRun; value += 4) {
        ULONG length = 0;
        const NTSTATUS status = query(reinterpret_cast<HANDLE>(value), ObjectTypeInformation,
                                      buffer, sizeof buffer, &length);
        if (status < 0) {
            continue;
        }
        lastValid = value;
        ++found.total;
        const auto& type = *reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(buffer);
        const std::size_t characters = type.TypeName.Length / sizeof(wchar_t);
        if (characters == 9 && std::wcsncmp(type.TypeName.Buffer, L"Semaphore", 9) == 0) {
            ++found.semaphores;
        }
    }
    return found;
}

} // namespace svx::test
