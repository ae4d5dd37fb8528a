// SPDX-License-Identifier: Apache-2.0
// Buffered descriptor writes.
#include "host/tool/FdWriter.h"

#include "host/tool/StopSignals.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace svx::host {

namespace {

// Small writes collect in a buffer and go to the descriptor through drain, which also turns a stop
// request into an error. The first error stays in error_ and makes later calls fail.
constexpr std::size_t bufferSize = 64 * 1024;

} // namespace

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take just part of the data; the loop goes on with the rest.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

FdWriter::FdWriter(int fd) : fd_(fd) {
    buffer_.reserve(bufferSize);
}

bool FdWriter::drain(const std::uint8_t* data, std::size_t size) {
    if (error_ == 0 && stopRequested() != 0) {
        error_ = ECANCELED;
    }
    if (error_ == 0 && !writeAll(fd_, data, size)) {
        // Zero means no error, so EIO stands in if errno is unset.
        error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0;
}

bool FdWriter::write(const void* data, std::size_t size) {
    if (error_ != 0) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Flushing first keeps the byte order: with 60000 bytes buffered, 10000 more exceed 65536 and
    // send the old ones out. The buffer is thus empty when a large block bypasses it below.
    if (buffer_.size() + size > bufferSize && !flush()) {
        return false;
    }
    if (size >= bufferSize) {
        return drain(bytes, size);
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return true;
}

bool FdWriter::print(const char* format, ...) {
    char text[512];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // vsnprintf returns the full length needed, so 512 or more means the text was cut; nothing of
    // it is written.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
        error_ = error_ != 0 ? error_ : EOVERFLOW;
        return false;
    }
    return write(text, static_cast<std::size_t>(length));
}

bool FdWriter::flush() {
    if (error_ != 0) {
        return false;
    }
    const bool drained = buffer_.empty() || drain(buffer_.data(), buffer_.size());
    buffer_.clear();
    return drained;
}

} // namespace svx::host
