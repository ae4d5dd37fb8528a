// SPDX-License-Identifier: Apache-2.0
// Rasterising SVG files with librsvg, a renderer independent of the SVG writer.
#pragma once

#include "host/readers/GrayImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace svx::host {

// Whether this build has librsvg.
bool svgRendererAvailable();

// A part of a drawing: from (left, top) in view-box units, width x height pixels at scale
// pixels per unit.
struct SvgRegion {
    double left = 0.0;
    double top = 0.0;
    int width = 0;
    int height = 0;
    double scale = 1.0;
};

// The region (without one: the whole view box at one pixel per unit) painted on white; 8-bit
// grey, a pixel darker than half 0 and any other 255. Nothing when librsvg cannot read the file
// or the build has no librsvg. An svxhost SVG draws rectangles on whole view-box units, so at a
// whole-number scale every pixel is painted wholly or not at all.
std::optional<GrayImage> rasteriseSvg(std::span<const std::uint8_t> file,
                                      const std::optional<SvgRegion>& region);

} // namespace svx::host
