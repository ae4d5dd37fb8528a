// SPDX-License-Identifier: Apache-2.0
// The one exception type of the host stand-in: a failure to load or drive a plug-in.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace svx::host {

class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message, std::int32_t code = 0)
        : std::runtime_error(message), code_(code) {}

    // The table function's return code behind this failure; 0 when no table call failed.
    std::int32_t code() const noexcept { return code_; }

private:
    std::int32_t code_;
};

} // namespace svx::host
