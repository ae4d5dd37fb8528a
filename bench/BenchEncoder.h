// SPDX-License-Identifier: Apache-2.0
// The common face of every encoder the benchmark times: ours, the peers and the floor.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace svx::bench {

// Symbol size in modules; rows 0 means the encoder failed or produced no symbol.
struct SymbolSize {
    int rows = 0;
    int columns = 0;
};

class BenchEncoder {
public:
    virtual ~BenchEncoder() = default;

    // Encodes the message into a square symbol as a bitmap in memory, and releases the
    // bitmap again before returning; this round trip is what one timed iteration costs.
    virtual SymbolSize encode(std::span<const std::uint8_t> message) = 0;
};

} // namespace svx::bench
