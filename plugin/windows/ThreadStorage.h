// SPDX-License-Identifier: Apache-2.0
// The DLL's emulated thread-local storage, released when a thread ends and when the DLL unloads.
#pragma once

namespace svx::windows {

// The calling thread's copies of the DLL's thread-local variables are freed; the thread gets
// new ones if it uses them again. For DLL_THREAD_DETACH.
void releaseThreadStorage() noexcept;

// Every thread's copies are freed and the one TLS index the DLL holds is given back. For
// DLL_PROCESS_DETACH by FreeLibrary, when no thread runs code of the DLL any more.
void releaseAllThreadStorage() noexcept;

} // namespace svx::windows
