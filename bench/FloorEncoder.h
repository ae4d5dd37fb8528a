// The floor: what any encoder must at least pay, with no encoding at all.
#pragma once

#include "bench/BenchEncoder.h"

namespace svx::bench {

class FloorEncoder : public BenchEncoder {
public:
    // side: the symbol side in modules that our encoder chose for the message; moduleSize in
    // pixels. The image is that symbol plus a one-module quiet zone, one bit per pixel.
    FloorEncoder(int symbolSide, int pixelsPerModule)
        : side(symbolSide), moduleSize(pixelsPerModule) {}

    // Allocates and fills the image and reads the message once.
    SymbolSize encode(std::span<const std::uint8_t> message) override;

private:
    int side;
    int moduleSize;
};

} // namespace svx::bench
