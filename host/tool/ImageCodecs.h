// The per-format writers and readers behind ImageFiles.h; each returns false or nothing on
// failure.
#pragma once

#include "host/tool/ImageFiles.h"

#include <cstdint>
#include <vector>

namespace svx::host {

bool writePngFile(std::FILE* stream, const RasterView& image, double dotsPerInch);
bool writePbmFile(std::FILE* stream, const RasterView& image);
bool writeSvgFile(std::FILE* stream, const RasterView& image, const ImageDetails& details);
std::optional<GrayImage> readPngFile(const std::filesystem::path& path);
std::optional<GrayImage> readPbmFile(const std::vector<std::uint8_t>& file);
// Only the SVG that writeSvgFile writes: its view box and the rectangles of its dark group.
std::optional<GrayImage> readSvgFile(const std::vector<std::uint8_t>& file);

} // namespace svx::host
