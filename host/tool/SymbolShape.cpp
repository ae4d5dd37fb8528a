// SPDX-License-Identifier: Apache-2.0
// Recovering the module grid of a square symbol from its raster.
#include "host/tool/SymbolShape.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

namespace svx::host {

namespace {

// The square ECC 200 symbol sizes, in modules per side.
constexpr int squareSides[] = {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                               44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};

// Samples one pixel at the module's centre: with left 4 and 3 pixels per module, column 2 is read
// at x = 4 + 6 + 1 = 11. Whether the module's other pixels agree is left to pixelsMatchModules().
bool darkModule(const RasterView& image, const SymbolShape& s, int row, int column) {
    return image.isDark(s.left + column * s.modulePixels + s.modulePixels / 2,
                        s.top + row * s.modulePixels + s.modulePixels / 2);
}

// Solid left column and bottom row; top row dark at even columns; right column dark at odd
// rows counted from the top.
bool edgesHold(const RasterView& image, const SymbolShape& s) {
    // Every listed side is even, so last is odd and the edge rules agree where they meet. For side
    // 10 the top right module is light by both the top row and the right column, and the bottom
    // right one is dark by both.
    const int last = s.side - 1;
    for (int i = 0; i < s.side; ++i) {
        if (!darkModule(image, s, i, 0) || !darkModule(image, s, last, i) ||
            darkModule(image, s, 0, i) != (i % 2 == 0) ||
            darkModule(image, s, i, last) != (i % 2 == 1)) {
            return false;
        }
    }
    return true;
}

// Clears pixels x0 to x1 - 1 (dark) in a packed row.
void clearPixels(std::vector<std::uint8_t>& row, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        row[static_cast<std::size_t>(x / 8)] &= static_cast<std::uint8_t>(~(0x80u >> (x % 8)));
    }
}

// Every pixel row equals the row the module grid predicts, padding bits light included: a
// light row outside the symbol, and inside it each module row repeated modulePixels times.
bool pixelsMatchModules(const RasterView& image, const SymbolShape& s) {
    const auto stride = static_cast<std::size_t>(image.stride);
    const std::vector<std::uint8_t> light(stride, 0xFF);
    std::vector<std::uint8_t> expected(stride);
    const int extent = s.side * s.modulePixels;
    for (int y = 0; y < image.height; ++y) {
        const int row = y - s.top;
        if (row < 0 || row >= extent) {
            if (std::memcmp(image.row(y), light.data(), stride) != 0) {
                return false;
            }
            continue;
        }
        if (row % s.modulePixels == 0) {
            expected = light;
            for (int column = 0; column < s.side; ++column) {
                if (darkModule(image, s, row / s.modulePixels, column)) {
                    const int x0 = s.left + column * s.modulePixels;
                    clearPixels(expected, x0, x0 + s.modulePixels);
                }
            }
        }
        if (std::memcmp(image.row(y), expected.data(), stride) != 0) {
            return false;
        }
    }
    return true;
}

// The dark bits of byte b of a row (1 = dark), padding bits excluded.
unsigned darkBits(const RasterView& image, const std::uint8_t* row, int b) {
    unsigned bits = static_cast<std::uint8_t>(~row[b]);
    const int tail = image.width % 8;
    if (b == image.stride - 1 && tail != 0) {
        bits &= 0xFFu << (8 - tail);
    }
    return bits & 0xFFu;
}

} // namespace

std::optional<SymbolShape> findSymbolShape(const RasterView& image) {
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.row(y);
        for (int b = 0; b < image.stride; ++b) {
            if (const unsigned bits = darkBits(image, row, b)) {
                minX = std::min(minX, b * 8 + std::countl_zero(static_cast<std::uint8_t>(bits)));
                minY = std::min(minY, y);
                maxY = y;
                break;
            }
        }
        for (int b = image.stride - 1; b >= 0 && maxY == y; --b) {
            if (const unsigned bits = darkBits(image, row, b)) {
                maxX = std::max(maxX, b * 8 + 7 - std::countr_zero(bits));
                break;
            }
        }
    }
    const int extent = maxX - minX + 1;
    if (maxX < 0 || extent != maxY - minY + 1) {
        return std::nullopt;
    }
    SymbolShape shape;
    shape.left = minX;
    shape.top = minY;
    while (minX + shape.modulePixels <= maxX && image.isDark(minX + shape.modulePixels, minY)) {
        ++shape.modulePixels;
    }
    if (extent % shape.modulePixels != 0) {
        return std::nullopt;
    }
    shape.side = extent / shape.modulePixels;
    if (std::find(std::begin(squareSides), std::end(squareSides), shape.side) ==
            std::end(squareSides) ||
        !edgesHold(image, shape) || !pixelsMatchModules(image, shape)) {
        return std::nullopt;
    }
    return shape;
}

} // namespace svx::host
