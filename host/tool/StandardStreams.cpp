// SPDX-License-Identifier: Apache-2.0
// Guarding the three standard descriptors.
#include "host/tool/StandardStreams.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/FdWriter.h"
#include "host/tool/ToolError.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace svx::host {

namespace {

bool closedAtStart[3] = {false, false, false};

} // namespace

void prepareStandardStreams() {
    // A vanished pipe reader now yields EPIPE instead of ending the process, and failedWrite()
    // gives that case an empty message.
    std::signal(SIGPIPE, SIG_IGN);
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            closedAtStart[fd] = true;
            // open() takes the lowest free number, which is fd itself.
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        }
    }
}

bool standardStreamClosed(int fd) noexcept {
    return fd >= 0 && fd < 3 && closedAtStart[fd];
}

void failedWrite(const std::string& name, int error) {
    if (error == EPIPE) {
        throw ToolError(exitStatus::outputFailed, "");
    }
    // An error of 0 becomes EIO, so the message names a failure.
    const int reason = error != 0 ? error : EIO;
    throw ToolError(exitStatus::outputFailed, "cannot write " + name + ": " + std::strerror(reason),
                    reason);
}

void writeStandardOutput(std::string_view text) {
    if (standardStreamClosed(1)) {
        failedWrite("standard output", EBADF);
    }
    if (!writeAll(1, text.data(), text.size())) {
        failedWrite("standard output", errno);
    }
}

} // namespace svx::host
