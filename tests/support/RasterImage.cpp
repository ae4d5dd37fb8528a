// SPDX-License-Identifier: Apache-2.0
// Unpacking of 1-bit rasters for the readers.
#include "tests/support/RasterImage.h"

#include <cstddef>

namespace svx::test {

// Expands packed bits into one grey byte a pixel by walking the target image and dividing each
// coordinate by scale to find its source pixel, so scale must be at least 1.
GrayImage unpackRaster(const std::uint8_t* data, int width, int height, int stride, int scale) {
    GrayImage image;
    image.width = width * scale;
    image.height = height * scale;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y / scale) * stride;
        for (int x = 0; x < image.width; ++x) {
            const int sx = x / scale;
            // The leftmost pixel is bit 7: sx 10 reads byte 1 shifted right by 5.
            const bool light = (row[sx / 8] >> (7 - sx % 8)) & 1;
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] = light ? 255 : 0;
        }
    }
    return image;
}

} // namespace svx::test
