// SPDX-License-Identifier: Apache-2.0
// zint as a peer: Data Matrix, square sizes only, raw bytes, a raster in memory.
#pragma once

#include "bench/BenchEncoder.h"

namespace svx::bench {

class ZintEncoder : public BenchEncoder {
public:
    // fast selects zint's faster, less optimal encodation choice; pixelsPerModule the side of a
    // module in the raster.
    explicit ZintEncoder(bool fastMode, int pixelsPerModule = 1)
        : fast(fastMode), moduleSize(pixelsPerModule) {}

    SymbolSize encode(std::span<const std::uint8_t> message) override;

private:
    bool fast;
    int moduleSize;
};

} // namespace svx::bench
