// SPDX-License-Identifier: Apache-2.0
// Painting of a module matrix, centred and with a quiet zone, into a raster.
#pragma once

#include "symbol/ImageGeometry.h"
#include "symbol/ModuleBits.h"
#include "symbol/Raster.h"

namespace svx {

class SymbolRenderer {
public:
    virtual ~SymbolRenderer() = default;

    // Paints modules into raster, every module a square of geometry.moduleSize() pixels from
    // (left, top). The raster is the caller's, all light as the Raster constructor left it and
    // of geometry's size; the geometry holds every size check, so nothing here refuses a
    // request. Throws std::invalid_argument for a matrix or a raster of another size than
    // geometry's, or a raster without pixels.
    void paint(const ModuleBits& modules, const ImageGeometry& geometry, Raster& raster) const;
};

} // namespace svx
