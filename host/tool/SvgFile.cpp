// SPDX-License-Identifier: Apache-2.0
// SVG output: runs of dark modules as rectangles, in the image's own pixel grid. The rectangles
// are placed relative to the symbol's corner, moved there by one translation: renderers that
// work in single precision (librsvg among them) place a coordinate past 2^24 only to within a
// few units, which would tear a symbol drawn in absolute coordinates apart but only shifts one
// drawn this way.
#include "host/tool/ImageCodecs.h"

#include <cstdio>

namespace svx::host {

namespace {

// Cells of cell x cell pixels from (left, top): the symbol's modules, or the image's pixels.
struct Grid {
    int columns;
    int rows;
    int cell;
    int left;
    int top;
};

// One rectangle per horizontal run of dark cells, each cell judged by its centre pixel.
bool writeRuns(FdWriter& out, const RasterView& image, const Grid& grid) {
    for (int row = 0; row < grid.rows; ++row) {
        const int y = grid.top + row * grid.cell;
        const auto dark = [&](int c) {
            return image.isDark(grid.left + c * grid.cell + grid.cell / 2, y + grid.cell / 2);
        };
        int column = 0;
        while (column < grid.columns) {
            if (!dark(column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < grid.columns && dark(column)) {
                ++column;
            }
            if (!out.print("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n",
                           start * grid.cell, row * grid.cell, (column - start) * grid.cell,
                           grid.cell)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool writeSvgFile(FdWriter& out, const RasterView& image, const ImageDetails& details) {
    char size[96];
    if (details.dotsPerInch > 0.0) {
        std::snprintf(size, sizeof size, "width=\"%.10gin\" height=\"%.10gin\"",
                      image.width / details.dotsPerInch, image.height / details.dotsPerInch);
    } else {
        std::snprintf(size, sizeof size, "width=\"%d\" height=\"%d\"", image.width, image.height);
    }
    if (!out.print("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" %s viewBox=\"0 0 %d %d\" "
                   "shape-rendering=\"crispEdges\">\n"
                   "<rect width=\"%d\" height=\"%d\" fill=\"#fff\"/>\n",
                   size, image.width, image.height, image.width, image.height)) {
        return false;
    }
    const Grid grid =
        details.shape ? Grid{details.shape->side, details.shape->side, details.shape->modulePixels,
                             details.shape->left, details.shape->top}
                      : Grid{image.width, image.height, 1, 0, 0};
    const bool opened =
        grid.left == 0 && grid.top == 0
            ? out.print("<g fill=\"#000\">\n")
            : out.print("<g fill=\"#000\" transform=\"translate(%d %d)\">\n", grid.left, grid.top);
    if (!opened) {
        return false;
    }
    return writeRuns(out, image, grid) && out.print("</g>\n</svg>\n");
}

} // namespace svx::host
