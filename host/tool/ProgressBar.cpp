// Drawing the batch progress bar.
#include "host/tool/ProgressBar.h"

#include <cstdio>
#include <string>

namespace svx::host {

void ProgressBar::draw(std::size_t done, double seconds) {
    if (!enabled_ || total_ == 0) {
        return;
    }
    constexpr std::size_t barWidth = 30;
    const std::size_t filled = done * barWidth / total_;
    const double rate = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
    const auto left =
        rate > 0.0 ? static_cast<long>(static_cast<double>(total_ - done) / rate) : 0L;
    const std::string bar = std::string(filled, '#') + std::string(barWidth - filled, ' ');
    std::fprintf(stderr, "\r[%s] %zu/%zu %3zu%%  %.0f/s  %ld:%02ld left\033[K", bar.c_str(), done,
                 total_, done * 100 / total_, rate, left / 60, left % 60);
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
