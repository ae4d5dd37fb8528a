// SPDX-License-Identifier: Apache-2.0
// The floor: what any encoder must at least pay, with no encoding at all.
#pragma once

#include "bench/BenchEncoder.h"

namespace svx::bench {

class FloorEncoder : public BenchEncoder {
public:
    // side: the symbol side in modules that our encoder chose for the message; moduleSize in
    // pixels. The image is that symbol plus a one-module quiet zone, one bit per pixel. With
    // errorCorrection the floor also runs our Reed-Solomon pass over that size's codewords.
    FloorEncoder(int symbolSide, int pixelsPerModule, bool errorCorrection = false);

    // Reads the message once, allocates and fills the image (and computes the error
    // correction).
    SymbolSize encode(std::span<const std::uint8_t> message) override;

private:
    int side;
    int moduleSize;
    int sizeIndex = -1; // of the square symbol of that side, when error correction is on
};

} // namespace svx::bench
