// SPDX-License-Identifier: Apache-2.0
// SIGINT, SIGTERM, SIGHUP and SIGQUIT as requests to stop a batch cleanly instead of ending the
// process.
#pragma once

namespace svx::host {

// While an object lives, the four signals are blocked in the thread that made it and in every
// thread it starts afterwards, and arrive on a descriptor instead. A signal the process was
// started with ignored stays ignored. One object at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Readable when a signal is pending; for poll().
    int fd() const noexcept { return fd_; }

    // Takes a pending signal without waiting; afterwards stopRequested() returns it.
    void take() noexcept;

private:
    int fd_ = -1;
};

// The signal that asked the process to stop (one of the four), once StopSignals::take has
// seen one; 0 before. Any thread may ask.
int stopRequested() noexcept;

// The conventional exit status for a process ended by signal: 128 plus its number.
int statusForSignal(int signal) noexcept;

// "SIGINT", "SIGTERM", "SIGHUP", "SIGQUIT".
const char* signalName(int signal) noexcept;

} // namespace svx::host
