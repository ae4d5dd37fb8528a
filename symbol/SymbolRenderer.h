// Painting of a module matrix, centred and with a quiet zone, into a new raster.
#pragma once

#include "symbol/ImageGeometry.h"
#include "symbol/ModuleMatrix.h"
#include "symbol/ModuleView.h"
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

    // The same into a raster of the caller's, as the Raster constructor left it (all light)
    // and of geometry's size; std::invalid_argument for one of another size or without pixels.
    void paint(const ModuleView& modules, const ImageGeometry& geometry, Raster& raster) const;
};

} // namespace svx
