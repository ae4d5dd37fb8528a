// The floor of one generation: read the message, allocate and fill the final image.
#include "bench/FloorEncoder.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace svx::bench {

SymbolSize FloorEncoder::encode(std::span<const std::uint8_t> message) {
    std::uint8_t sum = 0;
    for (std::uint8_t byte : message) {
        sum = static_cast<std::uint8_t>(sum + byte);
    }
    benchmark::DoNotOptimize(sum);
    const int pixels = (side + 2) * moduleSize;
    const std::size_t byteCount = static_cast<std::size_t>((pixels + 7) / 8) * pixels;
    const auto image = std::make_unique_for_overwrite<std::uint8_t[]>(byteCount);
    std::memset(image.get(), 0xFF, byteCount);
    benchmark::DoNotOptimize(image.get());
    benchmark::ClobberMemory();
    return {side, side};
}

} // namespace svx::bench
