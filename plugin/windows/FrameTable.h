// SPDX-License-Identifier: Apache-2.0
// The index of the DLL's frame tables that the unwinder searches (FrameTable.cpp).
#pragma once

namespace svx::windows {

// Sorts the DLL's frame description entries by address, for DLL_PROCESS_ATTACH (12 bytes a
// function, 14 KB, of the C runtime's heap). False when the memory cannot be had or no entry
// is found: no exception thrown inside the DLL could then be caught, and the DLL must not load.
bool buildFrameIndex() noexcept;

// Frees the index, for DLL_PROCESS_DETACH by FreeLibrary, when no thread runs code of the DLL.
void releaseFrameIndex() noexcept;

} // namespace svx::windows
