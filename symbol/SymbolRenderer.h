// Painting of a module matrix, centred and with a quiet zone, into a new raster.
#pragma once

#include "symbol/ModuleMatrix.h"
#include "symbol/Raster.h"

#include <cstdint>
#include <memory>

namespace svx {

class SymbolRenderer {
public:
    virtual ~SymbolRenderer() = default;

    // width, height: the image in pixels; 0 or less asks for the symbol plus one module of
    // quiet zone on each side. moduleSize: pixels per module side, at least 1. Throws
    // DataMatrixEncoderException IMAGE_TOO_SMALL, before allocating anything, when the left or
    // top margin would be under one module; std::length_error when a size does not fit the
    // raster's 32-bit counts, std::invalid_argument for a module size below 1 or an inconsistent
    // matrix.
    std::unique_ptr<Raster> render(const ModuleMatrix& matrix, std::int32_t width,
                                   std::int32_t height, std::int32_t moduleSize) const;
};

} // namespace svx
