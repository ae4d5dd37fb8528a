// Painting of a module matrix, centred and with a quiet zone, into a new raster.
#pragma once

#include "symbol/ImageGeometry.h"
#include "symbol/ModuleBits.h"
#include "symbol/ModuleMatrix.h"
#include "symbol/Raster.h"

#include <cstdint>
#include <memory>

namespace svx {

class SymbolRenderer {
public:
    virtual ~SymbolRenderer() = default;

    // Paints matrix into a new raster of geometry's size, every module a square of
    // geometry.moduleSize() pixels from (left, top). The geometry holds every size check, so
    // nothing here refuses a request. Throws std::invalid_argument when geometry was made for
    // another number of modules or the matrix lacks its modules, std::length_error for a
    // matrix larger than the largest symbol, and allocation failures.
    std::unique_ptr<Raster> render(const ModuleMatrix& matrix, const ImageGeometry& geometry) const;

    // The same from a bit matrix into a raster of the caller's, as the Raster constructor left it
    // (all light) and of geometry's size; std::invalid_argument for a matrix or a raster of
    // another size, or a raster without pixels.
    void paint(const ModuleBits& modules, const ImageGeometry& geometry, Raster& raster) const;
};

} // namespace svx
