// A one-line progress bar on standard error, drawn only when that is a terminal.
#pragma once

#include <cstddef>

namespace svx::host {

// Not thread-safe: the caller serialises draw(), clear() and its own writes to stderr.
class ProgressBar {
public:
    ProgressBar(std::size_t total, bool enabled) : total_(total), enabled_(enabled) {}

    bool enabled() const noexcept { return enabled_; }

    // "[#######             ]  3500/10000  35%  1234/s  0:05 left"
    void draw(std::size_t done, double seconds);
    // Wipes the bar's line so that other output starts on a clean line.
    void clear();

private:
    std::size_t total_;
    bool enabled_;
    bool drawn_ = false;
};

} // namespace svx::host
