// SPDX-License-Identifier: Apache-2.0
// The symbol's module grid, read off a generated image.
#pragma once

#include "host/tool/RasterView.h"

#include <optional>

namespace svx::host {

struct SymbolShape {
    int side = 0;         // modules per row and per column
    int modulePixels = 0; // pixels per module side
    int left = 0;         // pixels left of the symbol
    int top = 0;          // pixels above the symbol
};

// The grid of a square ECC 200 symbol in the image: the dark pixels' bounding box is the
// symbol (its solid left and bottom edges and its top clock track, which starts dark, span
// it), the first dark run of its top row is one module, and the side must be one of the 24
// square sizes. Found only when everything checks: the finder and clock edges, every pixel
// inside equal to its module, every pixel outside light. Nothing otherwise.
std::optional<SymbolShape> findSymbolShape(const RasterView& image);

} // namespace svx::host
