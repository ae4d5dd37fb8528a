// SPDX-License-Identifier: Apache-2.0
// libdmtx as a peer: square sizes chosen automatically, an 8-bit grey image in memory.
#pragma once

#include "bench/BenchEncoder.h"

namespace svx::bench {

class DmtxEncoder : public BenchEncoder {
public:
    explicit DmtxEncoder(int pixelsPerModule = 1) : moduleSize(pixelsPerModule) {}
    SymbolSize encode(std::span<const std::uint8_t> message) override;

private:
    int moduleSize;
};

} // namespace svx::bench
