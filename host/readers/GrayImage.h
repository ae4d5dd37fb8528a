// SPDX-License-Identifier: Apache-2.0
// An 8-bit grey image, the form the readers take.
#pragma once

#include <cstdint>
#include <vector>

namespace svx::host {

// 8 bits per pixel, row-major, 0 = black, 255 = white.
struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace svx::host
