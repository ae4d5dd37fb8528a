// The DLL entry point of DataMatrix.svx: what the static runtime must give back when a thread
// ends or the DLL is unloaded.
#include "plugin/windows/ThreadStorage.h"

#include <windows.h>

namespace __gnu_cxx {
// libstdc++'s release of its emergency exception-allocation pool (about 19 KiB, allocated when
// the DLL loads); nothing else frees it.
void __freeres() noexcept;
} // namespace __gnu_cxx

// Every attach and detach is accepted. The static runtime was made for programs, which never
// unload it: a host that loads and unloads the plug-in again and again would lose a TLS index
// and the exception pool each time, so they are released here. At process exit (reserved not
// null) nothing is released: the process's memory goes with it, and other threads are already
// gone. The static destructors run after this, through the CRT, and use neither.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_THREAD_DETACH) {
        svx::windows::releaseThreadStorage();
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        svx::windows::releaseAllThreadStorage();
        __gnu_cxx::__freeres();
    }
    return TRUE;
}
