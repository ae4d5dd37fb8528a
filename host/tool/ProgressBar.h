// SPDX-License-Identifier: Apache-2.0
// A one-line progress bar on standard error, drawn only when that is a terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace svx::host {

struct Progress {
    std::size_t done = 0;             // messages finished
    std::optional<std::size_t> total; // known once the input has been read to its end
    std::optional<double> fraction;   // of the input done, when its size is known (0 to 1)
    double seconds = 0.0;             // since the batch started
};

// Not thread-safe: the caller serialises draw(), clear() and its own writes to stderr.
class ProgressBar {
public:
    explicit ProgressBar(bool enabled) : enabled_(enabled) {}

    bool enabled() const noexcept { return enabled_; }

    // Redraws the line in place, fitted to the terminal's width at this moment.
    void draw(const Progress& progress);
    // Wipes the bar's line so that other output starts on a clean line.
    void clear();

    // The line for a terminal of this many columns, one column short of it so that the cursor
    // never wraps: "[#######             ] 3500/10000  35%  1234/s  0:05 left", with parts left
    // out as the width shrinks. The time left is rounded up, so it never reads 0:00 while work
    // remains, and is left out until there is a rate to tell it from.
    static std::string line(const Progress& progress, int columns);

private:
    bool enabled_;
    bool drawn_ = false;
};

} // namespace svx::host
