// A failure of the svxhost tool, with the exit status it ends the process with.
#pragma once

#include <stdexcept>
#include <string>

namespace svx::host {

// An empty message ends the process quietly with the status: a reader that closed our pipe
// needs no explanation.
class ToolError : public std::runtime_error {
public:
    ToolError(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}

    int status() const noexcept { return status_; }
    bool quiet() const noexcept { return what()[0] == '\0'; }

private:
    int status_;
};

} // namespace svx::host
