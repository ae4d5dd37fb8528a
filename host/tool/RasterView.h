// SPDX-License-Identifier: Apache-2.0
// A read-only view of a 1-bit image in the plug-in's format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace svx::host {

// Rows top to bottom, stride bytes apart; the most significant bit is the leftmost pixel;
// 0 is dark and 1 light.
struct RasterView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    const std::uint8_t* row(int y) const noexcept {
        return data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    }
    bool isDark(int x, int y) const noexcept { return ((row(y)[x / 8] >> (7 - x % 8)) & 1) == 0; }
};

} // namespace svx::host
