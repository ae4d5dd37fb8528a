// Image file formats of svxhost: writing PNG, PBM and SVG, and reading them back.
#pragma once

#include "host/readers/GrayImage.h"
#include "host/tool/RasterView.h"
#include "host/tool/SymbolShape.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace svx::host {

enum class ImageFormat { png, pbm, svg };

// By the extension, case-insensitive: .png, .pbm, .svg.
std::optional<ImageFormat> formatFromExtension(const std::filesystem::path& path);
// By name as --format spells it: png, pbm, svg.
std::optional<ImageFormat> formatFromName(const std::string& name);

struct ImageDetails {
    double dotsPerInch = 0.0;         // recorded in the file when positive
    std::optional<SymbolShape> shape; // the symbol's module grid, for SVG
};

// Writes the whole file to stream. Throws ToolError (output status) when it cannot.
void writeImage(std::FILE* stream, ImageFormat format, const RasterView& image,
                const ImageDetails& details);

// A PNG, a P4 PBM or an SVG as svxhost writes it, recognised by their first bytes; nothing when
// the file is unreadable or none of these.
std::optional<GrayImage> readImageFile(const std::filesystem::path& path);

// Unpacks a raster into a grey image, every pixel scaled to scale x scale.
GrayImage toGray(const RasterView& image, int scale = 1);

} // namespace svx::host
