// SPDX-License-Identifier: Apache-2.0
// The floor of one generation: read the message, allocate and fill the final image; and the
// same with one Reed-Solomon pass, the one step whose cost no encoder of this size avoids.
#include "bench/FloorEncoder.h"

#include "symbol/CodewordBuffer.h"
#include "symbol/ReedSolomonEncoder.h"
#include "symbol/SymbolAttributes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace svx::bench {

FloorEncoder::FloorEncoder(int symbolSide, int pixelsPerModule, bool errorCorrection)
    : side(symbolSide), moduleSize(pixelsPerModule) {
    for (std::int32_t i = 0; errorCorrection && i < SymbolAttributes::squareSizeCount; ++i) {
        if (SymbolAttributes::rows(i) == side) {
            sizeIndex = i;
        }
    }
}

SymbolSize FloorEncoder::encode(std::span<const std::uint8_t> message) {
    std::uint8_t sum = 0;
    for (std::uint8_t byte : message) {
        sum = static_cast<std::uint8_t>(sum + byte);
    }
    benchmark::DoNotOptimize(sum);
    if (sizeIndex >= 0) {
        // Any data codewords cost the same; the message bytes, repeated, will do.
        SymbolCodewords codewords;
        codewords.resize(static_cast<std::size_t>(SymbolAttributes::dataCodewords(sizeIndex)));
        // The array's codewords are unspecified until written: an empty message leaves zeros.
        if (message.empty()) {
            std::fill_n(codewords.data(), codewords.size(), std::uint8_t{0});
        }
        // Copied a message at a time: a division per codeword would cost more than the
        // division by the generator polynomial being measured.
        for (std::size_t i = 0; i < codewords.size() && !message.empty();) {
            const std::size_t count = std::min(message.size(), codewords.size() - i);
            std::memcpy(codewords.data() + i, message.data(), count);
            i += count;
        }
        ReedSolomonEncoder{}.appendErrorCorrection(codewords, sizeIndex);
        benchmark::DoNotOptimize(codewords.data());
    }
    const int pixels = (side + 2) * moduleSize;
    const std::size_t byteCount = static_cast<std::size_t>((pixels + 7) / 8) * pixels;
    const auto image = std::make_unique_for_overwrite<std::uint8_t[]>(byteCount);
    std::memset(image.get(), 0xFF, byteCount);
    benchmark::DoNotOptimize(image.get());
    benchmark::ClobberMemory();
    return {side, side};
}

} // namespace svx::bench
