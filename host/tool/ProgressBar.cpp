// SPDX-License-Identifier: Apache-2.0
// Drawing the batch progress bar.
#include "host/tool/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace svx::host {

namespace {

// Lays out a batch's progress as one line of text and keeps that line in place on standard error.
// line() does the layout without any output: it settles the fraction, derives percentage, time
// left and rate from it, and drops parts until the rest fits. draw() gives it the current terminal
// width and overwrites the previous line, and drawn_ tells clear() whether there is a line to
// wipe.
constexpr int widestBar = 30;
constexpr int narrowestBar = 10;
constexpr int defaultColumns = 80;

// Rounds up before splitting, so that the carry reaches the minutes: 59.2 becomes 60 and reads
// "1:00 left", while 3725 reads "1:02:05 left".
std::string clock(double seconds) {
    const auto total = static_cast<long long>(std::ceil(seconds));
    char text[48];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld left", total / 3600, total / 60 % 60,
                      total % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld left", total / 60, total % 60);
    }
    return text;
}

std::string join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Skipping empty parts keeps an unknown rate or time from leaving a double gap.
        if (!part.empty()) {
            text += (text.empty() ? "" : "  ") + part;
        }
    }
    return text;
}

int terminalColumns() {
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col
                                                                             : defaultColumns;
}

} // namespace

std::string ProgressBar::line(const Progress& progress, int columns) {
    const int room = columns - 1;
    if (room <= 0) {
        return "";
    }
    std::optional<double> fraction = progress.fraction;
    // A known total outranks the input's fraction, and an empty batch counts as finished rather
    // than dividing by zero.
    if (progress.total) {
        fraction = *progress.total == 0
                       ? 1.0
                       : static_cast<double>(progress.done) / static_cast<double>(*progress.total);
    }
    const std::string count =
        std::to_string(progress.done) + (progress.total ? "/" + std::to_string(*progress.total)
                                         : fraction     ? ""
                                                        : " done");
    std::string percent;
    std::string left;
    if (fraction) {
        // Keeps the filled part within the bar, since a negative count of blanks would turn into a
        // huge size below.
        fraction = std::clamp(*fraction, 0.0, 1.0);
        char text[16];
        // Truncated, so 100% shows only once the fraction reaches 1.
        std::snprintf(text, sizeof text, "%3d%%", static_cast<int>(*fraction * 100.0));
        percent = text;
        if (*fraction > 0.0 && *fraction < 1.0 && progress.seconds > 0.0) {
            // Assumes the remaining work runs at the pace so far: 25% done after 10 seconds gives
            // 10 * 0.75 / 0.25 = 30 seconds left.
            left = clock(std::max(1.0, progress.seconds * (1.0 - *fraction) / *fraction));
        }
    }
    std::string rate;
    if (progress.seconds > 0.0 && progress.done > 0) {
        rate = std::to_string(
                   static_cast<long long>(static_cast<double>(progress.done) / progress.seconds)) +
               "/s";
    }
    // From fullest to barest: the rate goes first, then the time left, then the count.
    const std::vector<std::string> tails[] = {
        {count, percent, rate, left}, {count, percent, left}, {count, percent}, {percent}, {}};
    if (fraction) {
        for (const std::vector<std::string>& tail : tails) {
            const std::string text = join(tail);
            // The brackets take two columns and the space before the text one. At 40 columns, room
            // is 39: a 27-character text leaves 9, too few, so the next tail with 16 characters is
            // used and the bar gets 20.
            const int bar = std::min(widestBar, room - 2 - static_cast<int>(text.size()) -
                                                    (text.empty() ? 0 : 1));
            if (bar >= narrowestBar) {
                const auto filled = static_cast<int>(*fraction * bar);
                return "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(bar - filled), ' ') + "]" +
                       (text.empty() ? "" : " " + text);
            }
        }
    }
    // Reached when no fraction is known or the room is too small for even a bare bar; the text
    // then stands alone.
    for (const std::vector<std::string>& tail : tails) {
        const std::string text = join(tail);
        if (static_cast<int>(text.size()) <= room) {
            return text;
        }
    }
    return "";
}

void ProgressBar::draw(const Progress& progress) {
    if (!enabled_) {
        return;
    }
    const std::string text = line(progress, terminalColumns());
    // Erasing after the text removes what a longer previous line left behind.
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::clear() {
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

} // namespace svx::host
