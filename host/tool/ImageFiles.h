// SPDX-License-Identifier: Apache-2.0
// Image file formats of svxhost: writing PNG, PBM and SVG, and reading them back whole.
#pragma once

#include "host/readers/GrayImage.h"
#include "host/tool/RasterView.h"
#include "host/tool/SymbolShape.h"

#include <filesystem>
#include <optional>
#include <string>

namespace svx::host {

class FdWriter;

enum class ImageFormat { png, pbm, svg };

// By the extension, case-insensitive: .png, .pbm, .svg.
std::optional<ImageFormat> formatFromExtension(const std::filesystem::path& path);
// By name as --format spells it: png, pbm, svg.
std::optional<ImageFormat> formatFromName(const std::string& name);
// "png", "pbm", "svg": the name and the extension.
const char* formatName(ImageFormat format);

struct ImageDetails {
    double dotsPerInch = 0.0;         // recorded in the file when positive
    std::optional<SymbolShape> shape; // the symbol's module grid, for SVG
};

// Writes the whole file through out; false when it cannot (out.error() holds the system's
// reason when a write failed). Does not flush.
bool writeImage(FdWriter& out, ImageFormat format, const RasterView& image,
                const ImageDetails& details);

// A PNG, a P4 PBM or an SVG (rasterised by librsvg at one pixel per view-box unit), recognised
// by their first bytes; nothing when the file is unreadable or none of these. The whole image
// in 8 bits, so for small images only.
std::optional<GrayImage> readImageFile(const std::filesystem::path& path);

// Unpacks a raster into a grey image, every pixel scaled to scale x scale.
GrayImage toGray(const RasterView& image, int scale = 1);

} // namespace svx::host
