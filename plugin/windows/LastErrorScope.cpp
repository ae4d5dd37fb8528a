// SPDX-License-Identifier: Apache-2.0
// Saving and restoring the thread's last-error value around a table call.
#include "plugin/windows/LastErrorScope.h"

#include <windows.h>

namespace svx::windows {

LastErrorScope::LastErrorScope() noexcept : hostLastError(GetLastError()) {}

LastErrorScope::~LastErrorScope() {
    SetLastError(hostLastError);
}

} // namespace svx::windows
