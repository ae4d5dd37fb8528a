// SPDX-License-Identifier: Apache-2.0
// The symbol stages chained for round-trip tests: message or codewords in, scaled image out.
#pragma once

#include "symbol/CodewordStream.h"
#include "symbol/ModuleMatrix.h"
#include "tests/support/RasterImage.h"

#include <cstdint>
#include <span>

namespace svx::test {

struct RenderedSymbol {
    GrayImage image; // 8-bit, each pixel of the 1-bit raster scaled to scale x scale
    int sizeIndex = -1;
    int side = 0; // symbol side in modules
};

// DataMatrixEncoder -> ReedSolomonEncoder -> ModulePlacer -> SymbolRenderer at module size 1
// and the default image size (one module of quiet zone), then unpacked and scaled. Throws what
// the stages throw (MESSAGE_TOO_BIG for a message no square symbol holds).
RenderedSymbol renderMessage(MessageBytes message, int scale = 3);

// The same from padded data codewords (exactly dataCodewords of sizeIndex) onwards.
RenderedSymbol renderCodewords(std::span<const std::uint8_t> dataCodewords, int sizeIndex,
                               int scale = 3);

// Data codewords plus error correction: the full sequence that placement reads. Throws what
// ReedSolomonEncoder throws, and std::length_error for more codewords than a symbol holds.
CodewordStream withErrorCorrection(std::span<const std::uint8_t> dataCodewords, int sizeIndex);

// The module matrix of a full codeword sequence, one byte (0 or 1) a module. Throws what
// ModulePlacer throws.
ModuleMatrix placeCodewords(std::span<const std::uint8_t> codewords, int sizeIndex);

} // namespace svx::test
