// The DLL entry point of DataMatrix.svx: loading and unloading need no work of the plug-in's own.
#include <windows.h>

// Every attach and detach, of the process or of a thread, is accepted; the runtime's own
// start-up and shut-down (static objects, the key tables) run around this through the CRT.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
