// SPDX-License-Identifier: Apache-2.0
// The symbol stages chained for round-trip tests.
#include "tests/support/SymbolPipeline.h"

#include "encodation/DataMatrixEncoder.h"
#include "symbol/ModulePlacer.h"
#include "symbol/ReedSolomonEncoder.h"
#include "symbol/SymbolAttributes.h"
#include "symbol/SymbolRenderer.h"

namespace svx::test {

CodewordStream withErrorCorrection(const CodewordStream& dataCodewords, int sizeIndex) {
    CodewordStream codewords = dataCodewords;
    ReedSolomonEncoder{}.appendErrorCorrection(codewords, sizeIndex);
    return codewords;
}

ModuleMatrix placeCodewords(const CodewordStream& codewords, int sizeIndex) {
    ModuleMatrix matrix;
    ModulePlacer{}.place(codewords, sizeIndex, matrix);
    return matrix;
}

RenderedSymbol renderCodewords(const CodewordStream& dataCodewords, int sizeIndex, int scale) {
    const ModuleMatrix matrix =
        placeCodewords(withErrorCorrection(dataCodewords, sizeIndex), sizeIndex);
    ModuleBits modules;
    modules.assign(matrix.view());
    const ImageGeometry geometry(matrix.rows, matrix.columns, 0, 0, 1);
    Raster raster(geometry.width(), geometry.height());
    SymbolRenderer{}.paint(modules, geometry, raster);
    RenderedSymbol out;
    out.image =
        unpackRaster(raster.pixels.get(), raster.width, raster.height, raster.stride, scale);
    out.sizeIndex = sizeIndex;
    out.side = SymbolAttributes::rows(sizeIndex);
    return out;
}

RenderedSymbol renderMessage(MessageBytes message, int scale) {
    CodewordStream codewords;
    std::int32_t sizeIndex = -1;
    DataMatrixEncoder{}.encode(message, codewords, sizeIndex);
    return renderCodewords(codewords, sizeIndex, scale);
}

} // namespace svx::test
