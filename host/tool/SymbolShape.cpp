// Recovering the module grid of a square symbol from its raster.
#include "host/tool/SymbolShape.h"

#include <algorithm>
#include <iterator>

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

// Compares every pixel of the image, margins included, with the centre of its module. The inside
// test comes first in the expression, so pixels outside the symbol never reach the division and
// must be light.
bool pixelsMatchModules(const RasterView& image, const SymbolShape& s) {
    const int extent = s.side * s.modulePixels;
    for (int y = 0; y < image.height; ++y) {
        const int row = y - s.top;
        for (int x = 0; x < image.width; ++x) {
            const int column = x - s.left;
            const bool inside = row >= 0 && row < extent && column >= 0 && column < extent;
            const bool expected =
                inside && darkModule(image, s, row / s.modulePixels, column / s.modulePixels);
            if (image.isDark(x, y) != expected) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<SymbolShape> findSymbolShape(const RasterView& image) {
    // The starting values are an empty box: a blank image leaves maxX at -1, which the test below
    // rejects.
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.isDark(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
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
    // An extent of 30 with a first run of 3 pixels gives side 10, which is listed; a run of 6
    // gives 5, which is not. The full pixel comparison comes last because it costs the most.
    if (std::find(std::begin(squareSides), std::end(squareSides), shape.side) ==
            std::end(squareSides) ||
        !edgesHold(image, shape) || !pixelsMatchModules(image, shape)) {
        return std::nullopt;
    }
    return shape;
}

} // namespace svx::host
