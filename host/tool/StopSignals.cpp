// SPDX-License-Identifier: Apache-2.0
// Stop requests through a signalfd.
#include "host/tool/StopSignals.h"

#include "host/tool/ExitStatus.h"
#include "host/tool/ToolError.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace svx::host {

namespace {

std::atomic<int> requested{0};

// SIGINT, SIGTERM, SIGHUP (the terminal or the ssh session went away) and SIGQUIT, less any the
// process was started with ignored (a background job of a shell ignores SIGINT, nohup ignores
// SIGHUP): a blocked signal is queued even when ignored, so it would stop us.
sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
            sigaddset(&set, signal);
        }
    }
    return set;
}

} // namespace

StopSignals::StopSignals() {
    const sigset_t set = stopSet();
    if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) {
        throw ToolError(exitStatus::unexpected, "cannot block the stop signals");
    }
    fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        throw ToolError(exitStatus::unexpected,
                        std::string("cannot watch for the stop signals: ") + std::strerror(error));
    }
}

StopSignals::~StopSignals() {
    ::close(fd_);
    const sigset_t set = stopSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void StopSignals::take() noexcept {
    signalfd_siginfo info;
    if (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        int none = 0;
        requested.compare_exchange_strong(none, static_cast<int>(info.ssi_signo));
    }
}

int stopRequested() noexcept {
    return requested.load(std::memory_order_relaxed);
}

int statusForSignal(int signal) noexcept {
    return 128 + signal;
}

const char* signalName(int signal) noexcept {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGQUIT:
        return "SIGQUIT";
    default:
        return "a signal";
    }
}

} // namespace svx::host
