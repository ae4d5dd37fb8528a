// SPDX-License-Identifier: Apache-2.0
// Buffered writes to a file descriptor that keep the reason of the first failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace svx::host {

// Does not own the descriptor. After a failure every further write fails at once and error()
// keeps the first errno; a stop request (StopSignals) fails the next write with ECANCELED, so a
// large image stops being written within one buffer. Nothing is flushed on destruction: the
// caller flushes and checks, or discards the file.
class FdWriter {
public:
    explicit FdWriter(int fd);
    FdWriter(const FdWriter&) = delete;
    FdWriter& operator=(const FdWriter&) = delete;

    bool write(const void* data, std::size_t size);
    bool print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool flush();

    // 0 while every write succeeded, else the errno of the first that failed.
    int error() const noexcept { return error_; }

private:
    bool drain(const std::uint8_t* data, std::size_t size);

    int fd_;
    int error_ = 0;
    std::vector<std::uint8_t> buffer_;
};

// Writes all of the bytes, through EINTR; false with errno set otherwise.
bool writeAll(int fd, const void* data, std::size_t size);

} // namespace svx::host
