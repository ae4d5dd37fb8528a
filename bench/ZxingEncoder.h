// SPDX-License-Identifier: Apache-2.0
// zxing-cpp's writer as a peer: a BitMatrix of a given number of pixels per module.
#pragma once

#include "bench/BenchEncoder.h"

namespace svx::bench {

class ZxingEncoder : public BenchEncoder {
public:
    explicit ZxingEncoder(int pixelsPerModule = 1) : moduleSize(pixelsPerModule) {}
    SymbolSize encode(std::span<const std::uint8_t> message) override;

private:
    int moduleSize;
    // The image size that gives moduleSize, once the first call has found it.
    int width = 0;
    int height = 0;
};

} // namespace svx::bench
