// Painting of a module matrix, centred and with a quiet zone, into a new raster.
#pragma once

#include "symbol/ImageGeometry.h"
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
    // another number of modules or the matrix lacks its modules, and allocation failures.
    std::unique_ptr<Raster> render(const ModuleMatrix& matrix, const ImageGeometry& geometry) const;
};

} // namespace svx
