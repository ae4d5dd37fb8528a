// SPDX-License-Identifier: Apache-2.0
// Reading a descriptor at an offset without moving its position, as read-back does.
#pragma once

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace svx::host {

// pread through EINTR: the bytes read, 0 at the end, -1 with errno set on failure.
inline ssize_t readAt(int fd, void* buffer, std::size_t size, off_t offset) {
    ssize_t got = 0;
    do {
        got = ::pread(fd, buffer, size, offset);
    } while (got < 0 && errno == EINTR);
    return got;
}

} // namespace svx::host
