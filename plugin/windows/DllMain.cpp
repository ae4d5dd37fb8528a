// SPDX-License-Identifier: Apache-2.0
// The DLL entry point of DataMatrix.svx: the unwinder's index of the frame tables, made at load,
// and what the static runtime must give back when a thread ends or the DLL is unloaded.
#include "plugin/windows/FrameTable.h"
#include "plugin/windows/ThreadStorage.h"

#include <windows.h>

namespace __gnu_cxx {
// libstdc++'s release of its emergency exception-allocation pool (about 19 KiB, allocated when
// the DLL loads); nothing else frees it.
void __freeres() noexcept;
} // namespace __gnu_cxx

// The attach builds the unwinder's index of the frame tables (32-bit code, which unwinds by
// them); it fails, and the DLL does not load, only when the index cannot be built. Every other
// attach and detach is accepted. The static runtime was made for programs, which never unload it: a
// host that loads and unloads the plug-in again and again would lose a TLS index, the exception
// pool and the index each time, so they are released here. At process exit (reserved not null)
// nothing is released: the process's memory goes with it, and other threads are already gone. The
// static destructors run after this, through the CRT, and use none of them (none throws).
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
#ifdef __i386__
    if (reason == DLL_PROCESS_ATTACH) {
        return svx::windows::buildFrameIndex() ? TRUE : FALSE;
    }
#endif
    if (reason == DLL_THREAD_DETACH) {
        svx::windows::releaseThreadStorage();
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        svx::windows::releaseAllThreadStorage();
#ifdef __i386__
        svx::windows::releaseFrameIndex();
#endif
        __gnu_cxx::__freeres();
    }
    return TRUE;
}
