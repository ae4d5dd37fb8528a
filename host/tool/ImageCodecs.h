// SPDX-License-Identifier: Apache-2.0
// The per-format writers and readers behind ImageFiles.h and ReadBack.h.
#pragma once

#include "host/tool/FdWriter.h"
#include "host/tool/ImageFiles.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace svx::host {

// Each writes the whole file; false when a write failed (out.error() says why, or is 0 when
// the encoder itself failed).
bool writePngFile(FdWriter& out, const RasterView& image, double dotsPerInch);
bool writePbmFile(FdWriter& out, const RasterView& image);
bool writeSvgFile(FdWriter& out, const RasterView& image, const ImageDetails& details);

// Hands each row of the file to onRow in the raster's form (stride bytes, 1 = light, padding
// bits unspecified), top to bottom, holding one row at a time. Reads the descriptor from offset
// 0 with pread. Returns why the file cannot be read as a width x height 1-bit image, or an
// empty string when every row was handed over.
using RowSink = std::function<void(int y, const std::uint8_t* row)>;
std::string readPngRows(int fd, int width, int height, const RowSink& onRow);
std::string readPbmRows(int fd, int width, int height, const RowSink& onRow);

// Whole files as 8-bit grey, for small images.
std::optional<GrayImage> readPngFile(const std::filesystem::path& path);
std::optional<GrayImage> readPbmFile(const std::vector<std::uint8_t>& file);

} // namespace svx::host
