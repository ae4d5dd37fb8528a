// zxing-cpp's writer as a peer: a BitMatrix of one pixel per module.
#pragma once

#include "bench/BenchEncoder.h"

namespace svx::bench {

class ZxingEncoder : public BenchEncoder {
public:
    SymbolSize encode(std::span<const std::uint8_t> message) override;
};

} // namespace svx::bench
