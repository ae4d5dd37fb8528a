// SPDX-License-Identifier: Apache-2.0
// A written image file read back for verification, one row at a time.
#pragma once

#include "host/readers/GrayImage.h"
#include "host/tool/ImageFiles.h"
#include "host/tool/RasterView.h"
#include "host/tool/SymbolShape.h"

#include <optional>
#include <string>

namespace svx::host {

// Pixels per module, or per pixel when the grid is unknown, in the image a reader gets: zxing-cpp
// needs three or more.
inline constexpr int readerScale = 3;

// Images whose grid is unknown are handed to a reader whole only up to this many pixels.
inline constexpr long long wholeImageLimit = 4'000'000;

struct ReadBack {
    std::string problem; // empty when the file holds exactly the image's pixels
    // For a reader: the symbol and a one-module quiet zone at readerScale pixels per module,
    // sampled from the file at module centres; without a grid, a small image whole at
    // readerScale per pixel. Empty (width 0) when neither applies.
    GrayImage forReader;
};

// Reads the file on fd from offset 0 and compares it with the image it was written from. PNG
// and PBM are decoded row by row, so the memory needed is one row of the file and the reader's
// image, whatever the image's size; SVG is rasterised by librsvg, wholly for a small image (and
// compared pixel by pixel) and otherwise only over the symbol's region.
ReadBack readBack(int fd, ImageFormat format, const RasterView& image,
                  const std::optional<SymbolShape>& shape);

} // namespace svx::host
