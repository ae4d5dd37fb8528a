// SPDX-License-Identifier: Apache-2.0
// Reading input with honest failures.
#include "host/tool/InputFile.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/StandardStreams.h"
#include "host/tool/ToolError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace svx::host {

// Opens a path, or borrows descriptor 0 for "-", checks what it refers to, and then serves reads
// from it. Only a file opened here goes into owned_; fd_ is the descriptor used in both cases.
// name_ is set before the first check because fail() builds its message from it.
InputFile::InputFile(const std::string& path) {
    if (path == "-") {
        name_ = "standard input";
        fd_ = 0;
        if (standardStreamClosed(0)) {
            fail(EBADF);
        }
    } else {
        name_ = path;
        owned_ = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (owned_.get() < 0) {
            fail(errno);
        }
        fd_ = owned_.get();
    }
    struct stat status;
    if (::fstat(fd_, &status) != 0) {
        fail(errno);
    }
    // Opening a folder read-only succeeds, so it has to be refused here and not by open().
    if (S_ISDIR(status.st_mode)) {
        fail(EISDIR);
    }
    if (S_ISREG(status.st_mode)) {
        size_ = static_cast<std::uint64_t>(status.st_size);
    }
}

void InputFile::fail(int error) const {
    throw ToolError(exitStatus::inputFailed, "cannot read " + name_ + ": " + std::strerror(error));
}

std::size_t InputFile::read(void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // An interrupted read is retried. A short count is returned as it is, so callers loop
        // until 0.
        if (errno != EINTR) {
            fail(errno);
        }
    }
}

} // namespace svx::host
