// A failure of the svxhost tool, with the exit status it ends the process with.
#pragma once

#include <stdexcept>
#include <string>

namespace svx::host {

class ToolError : public std::runtime_error {
public:
    ToolError(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}

    int status() const noexcept { return status_; }

private:
    int status_;
};

} // namespace svx::host
