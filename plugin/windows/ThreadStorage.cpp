// SPDX-License-Identifier: Apache-2.0
// The emulated thread-local storage runtime of the DLL, in place of libgcc's.
//
// GCC for MinGW has no native TLS: every thread_local variable, libstdc++'s per-thread
// exception globals among them, is reached through __emutls_get_address. libgcc's version takes
// a TLS index at the first use and never gives it back, so each load and unload of the DLL
// after a first exception cost the host process one of its 1,088 TLS indexes, until LoadLibrary
// failed. Defining the two entry points here keeps libgcc's emutls.o out of the link; this one
// frees a thread's copies at thread detach and everything, the index included, at unload.
#include "plugin/windows/ThreadStorage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <windows.h>

namespace {

// The compiler's control record of one thread_local variable (libgcc's __emutls_object): its
// size, alignment and initial image, and the index the runtime gives it on first use.
struct EmulatedTlsObject {
    std::uintptr_t size;
    std::uintptr_t align;
    union {
        std::uintptr_t index; // 1-based; 0 until the variable is first used
        void* unused;
    } location;
    const void* initialImage; // null for a zero-initialised variable
};

// One thread's copies, slot index - 1 for the variable of that index; linked into the list of
// all threads' blocks so that unloading can free those of threads still running.
struct ThreadBlock {
    ThreadBlock* previous;
    ThreadBlock* next;
    std::uintptr_t capacity;
    void** slots;
};

// Zero-initialised, so usable before any constructor runs: static initialisers may already
// need thread-local storage.
SRWLOCK blocksLock = SRWLOCK_INIT; // guards threads, tlsIndex's creation and index assignment
ThreadBlock* threads = nullptr;
DWORD tlsIndex = TLS_OUT_OF_INDEXES;
std::uintptr_t lastIndex = 0;

class LockedBlocks {
public:
    LockedBlocks() noexcept { AcquireSRWLockExclusive(&blocksLock); }
    ~LockedBlocks() { ReleaseSRWLockExclusive(&blocksLock); }
    LockedBlocks(const LockedBlocks&) = delete;
    LockedBlocks& operator=(const LockedBlocks&) = delete;
};

// The runtime cannot report a failure to its caller: like libgcc's, it ends the process.
void* orAbort(void* memory) noexcept {
    if (memory == nullptr) {
        std::abort();
    }
    return memory;
}

DWORD theIndex() noexcept {
    DWORD index = __atomic_load_n(&tlsIndex, __ATOMIC_ACQUIRE);
    if (index == TLS_OUT_OF_INDEXES) {
        const LockedBlocks locked;
        index = tlsIndex;
        if (index == TLS_OUT_OF_INDEXES) {
            index = TlsAlloc();
            if (index == TLS_OUT_OF_INDEXES) {
                std::abort();
            }
            __atomic_store_n(&tlsIndex, index, __ATOMIC_RELEASE);
        }
    }
    return index;
}

std::uintptr_t indexOf(EmulatedTlsObject& object) noexcept {
    std::uintptr_t index = __atomic_load_n(&object.location.index, __ATOMIC_ACQUIRE);
    if (index == 0) {
        const LockedBlocks locked;
        index = object.location.index;
        if (index == 0) {
            index = ++lastIndex;
            __atomic_store_n(&object.location.index, index, __ATOMIC_RELEASE);
        }
    }
    return index;
}

// TlsGetValue and TlsSetValue reset the thread's last error, which belongs to the host.
ThreadBlock* currentBlock(DWORD index) noexcept {
    const DWORD lastError = GetLastError();
    auto* block = static_cast<ThreadBlock*>(TlsGetValue(index));
    SetLastError(lastError);
    return block;
}

void setCurrentBlock(DWORD index, ThreadBlock* block) noexcept {
    const DWORD lastError = GetLastError();
    TlsSetValue(index, block);
    SetLastError(lastError);
}

// The calling thread's block with room for slot index - 1.
ThreadBlock& blockFor(std::uintptr_t index) noexcept {
    const DWORD tls = theIndex();
    ThreadBlock* block = currentBlock(tls);
    if (block == nullptr) {
        block = static_cast<ThreadBlock*>(orAbort(std::calloc(1, sizeof(ThreadBlock))));
        const LockedBlocks locked;
        block->next = threads;
        if (threads != nullptr) {
            threads->previous = block;
        }
        threads = block;
        setCurrentBlock(tls, block);
    }
    if (index > block->capacity) {
        const std::uintptr_t capacity = index + 8;
        block->slots =
            static_cast<void**>(orAbort(std::realloc(block->slots, capacity * sizeof(void*))));
        std::memset(block->slots + block->capacity, 0,
                    (capacity - block->capacity) * sizeof(void*));
        block->capacity = capacity;
    }
    return *block;
}

void* newCopy(const EmulatedTlsObject& object) noexcept {
    const std::size_t align = object.align > sizeof(void*) ? object.align : sizeof(void*);
    void* copy = orAbort(_aligned_malloc(object.size, align));
    if (object.initialImage != nullptr) {
        std::memcpy(copy, object.initialImage, object.size);
    } else {
        std::memset(copy, 0, object.size);
    }
    return copy;
}

void freeBlock(ThreadBlock* block) noexcept {
    for (std::uintptr_t i = 0; i < block->capacity; ++i) {
        _aligned_free(block->slots[i]);
    }
    std::free(block->slots);
    std::free(block);
}

} // namespace

// The two entry points the compiler's code and libstdc++ call, with libgcc's signatures.
extern "C" {

void* __emutls_get_address(EmulatedTlsObject* object) {
    const std::uintptr_t index = indexOf(*object);
    void*& slot = blockFor(index).slots[index - 1];
    if (slot == nullptr) {
        slot = newCopy(*object);
    }
    return slot;
}

// A variable defined in several objects: the largest size and alignment win, and the initial
// image is kept only when it has the final size.
void __emutls_register_common(EmulatedTlsObject* object, std::uintptr_t size, std::uintptr_t align,
                              const void* initialImage) {
    if (object->size < size) {
        object->size = size;
        object->initialImage = nullptr;
    }
    if (object->align < align) {
        object->align = align;
    }
    if (initialImage != nullptr && size == object->size) {
        object->initialImage = initialImage;
    }
}

} // extern "C"

namespace svx::windows {

void releaseThreadStorage() noexcept {
    const DWORD index = __atomic_load_n(&tlsIndex, __ATOMIC_ACQUIRE);
    if (index == TLS_OUT_OF_INDEXES) {
        return;
    }
    ThreadBlock* const block = currentBlock(index);
    if (block == nullptr) {
        return;
    }
    {
        const LockedBlocks locked;
        (block->previous != nullptr ? block->previous->next : threads) = block->next;
        if (block->next != nullptr) {
            block->next->previous = block->previous;
        }
    }
    setCurrentBlock(index, nullptr);
    freeBlock(block);
}

void releaseAllThreadStorage() noexcept {
    const LockedBlocks locked;
    while (threads != nullptr) {
        ThreadBlock* const next = threads->next;
        freeBlock(threads);
        threads = next;
    }
    if (tlsIndex != TLS_OUT_OF_INDEXES) {
        TlsFree(tlsIndex);
        tlsIndex = TLS_OUT_OF_INDEXES;
    }
}

} // namespace svx::windows
