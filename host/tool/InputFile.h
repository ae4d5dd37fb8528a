// SPDX-License-Identifier: Apache-2.0
// An input file, or standard input, read in chunks with the system's reason for any failure.
#pragma once

#include "host/tool/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace svx::host {

class InputFile {
public:
    // "-" is standard input. Throws ToolError (input status) "cannot read NAME: reason" when the
    // file cannot be opened, is a folder, or standard input was closed.
    explicit InputFile(const std::string& path);

    // Up to size bytes; 0 at the end. Throws ToolError (input status) when a read fails.
    std::size_t read(void* buffer, std::size_t size);

    int fd() const noexcept { return fd_; }
    // "standard input" or the path.
    const std::string& name() const noexcept { return name_; }
    // The size in bytes of a regular file; nothing for a pipe, a terminal or a device.
    std::optional<std::uint64_t> size() const noexcept { return size_; }

private:
    [[noreturn]] void fail(int error) const;

    UniqueFd owned_;
    int fd_ = 0;
    std::string name_;
    std::optional<std::uint64_t> size_;
};

} // namespace svx::host
