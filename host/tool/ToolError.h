// SPDX-License-Identifier: Apache-2.0
// A failure of the svxhost tool, with the exit status it ends the process with.
#pragma once

#include <stdexcept>
#include <string>

namespace svx::host {

// An empty message ends the process quietly with the status: a reader that closed our pipe
// needs no explanation. A failure the system reported keeps its errno, so that a batch can tell
// a fault of one file from one that every file would meet.
class ToolError : public std::runtime_error {
public:
    ToolError(int status, const std::string& message, int systemError = 0)
        : std::runtime_error(message), status_(status), systemError_(systemError) {}

    int status() const noexcept { return status_; }
    bool quiet() const noexcept { return what()[0] == '\0'; }
    // The errno behind the failure; 0 when the system reported none.
    int systemError() const noexcept { return systemError_; }

private:
    int status_;
    int systemError_;
};

} // namespace svx::host
