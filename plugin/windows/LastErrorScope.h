// SPDX-License-Identifier: Apache-2.0
// The calling thread's last-error value, kept for the host across one table call.
#pragma once

#include <cstdint>

namespace svx::windows {

// Windows code reads GetLastError after a call to learn why it failed, and a host may read it
// after a plug-in call too: the value is the host's. What the plug-in does inside a call (the C
// runtime's allocations, the creation of a lock on first use, thread-local storage) may change
// it, so the constructor saves the value and the destructor sets it back.
class LastErrorScope {
public:
    LastErrorScope() noexcept;
    ~LastErrorScope();
    LastErrorScope(const LastErrorScope&) = delete;
    LastErrorScope& operator=(const LastErrorScope&) = delete;

private:
    std::uint32_t hostLastError;
};

} // namespace svx::windows
