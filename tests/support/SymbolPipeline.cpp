// SPDX-License-Identifier: Apache-2.0
// The symbol stages chained for round-trip tests.
#include "tests/support/SymbolPipeline.h"

#include "encodation/DataMatrixEncoder.h"
#include "symbol/ModulePlacer.h"
#include "symbol/ReedSolomonEncoder.h"
#include "symbol/SymbolAttributes.h"
#include "symbol/SymbolRenderer.h"
#include "tests/support/Bytes.h"

namespace svx::test {

// Runs the encoder's stages one after another so that a test can enter at the message, at the data
// codewords or at the full sequence. renderMessage obtains codewords and a size index and hands
// both to renderCodewords, which adds error correction, places the modules, paints them and
// unpacks the raster. The size index must stay the same through these steps, because each stage
// takes its dimensions from it.
CodewordStream withErrorCorrection(std::span<const std::uint8_t> dataCodewords, int sizeIndex) {
    SymbolCodewords codewords;
    codewords.assign(dataCodewords);
    ReedSolomonEncoder{}.appendErrorCorrection(codewords, sizeIndex);
    return toStream(codewords.view());
}

ModuleMatrix placeCodewords(std::span<const std::uint8_t> codewords, int sizeIndex) {
    ModuleBits bits;
    ModulePlacer{}.place(codewords, sizeIndex, bits);
    ModuleMatrix matrix;
    matrix.reset(bits.rows(), bits.columns());
    // One pointer suffices because the loops visit modules row by row, the order in which the
    // matrix stores them.
    std::uint8_t* out = matrix.modules.get();
    for (std::int32_t i = 0; i < bits.rows(); ++i) {
        for (std::int32_t j = 0; j < bits.columns(); ++j) {
            *out++ = bits.at(i, j) ? 1 : 0;
        }
    }
    return matrix;
}

RenderedSymbol renderCodewords(std::span<const std::uint8_t> dataCodewords, int sizeIndex,
                               int scale) {
    const ModuleMatrix matrix =
        placeCodewords(withErrorCorrection(dataCodewords, sizeIndex), sizeIndex);
    ModuleBits modules;
    modules.assign(matrix.view());
    // Zero width and height ask for the default size: 10 modules a side give 12 x 12 pixels.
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
    CodewordBuffer codewords;
    // A placeholder until encode stores the index of the size it chose.
    std::int32_t sizeIndex = -1;
    DataMatrixEncoder{}.encode(message, codewords, sizeIndex);
    return renderCodewords(codewords.view(), sizeIndex, scale);
}

} // namespace svx::test
