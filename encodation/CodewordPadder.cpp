// SPDX-License-Identifier: Apache-2.0
// The pad rule of ECC 200: 129, then randomised pads by position.
#include "encodation/CodewordPadder.h"

#include "encodation/Codewords.h"
#include "symbol/SymbolAttributes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace svx {
namespace {

constexpr auto maxStream = static_cast<std::size_t>(SymbolAttributes::maxDataCodewords);

// The randomised pad of every stream position k (from 0; P = k + 1 counts from 1), made once
// by the compiler: a pad run is then a copy, not a division per codeword.
struct RandomisedPads {
    std::array<std::uint8_t, maxStream> byPosition{};

    constexpr RandomisedPads() {
        for (std::size_t k = 0; k < byPosition.size(); ++k) {
            const auto position = static_cast<std::int32_t>(k) + 1;
            std::int32_t value = (149 * position) % 253 + 130;
            if (value > 254) {
                value -= 254;
            }
            byPosition[k] = static_cast<std::uint8_t>(value);
        }
    }
};

constexpr RandomisedPads randomisedPads;

} // namespace

// The stream is grown once to the capacity, then written in place.
void CodewordPadder::pad(CodewordBuffer& stream, std::int32_t sizeIndex) const {
    const auto capacity = static_cast<std::size_t>(SymbolAttributes::dataCodewords(sizeIndex));
    const std::size_t length = stream.size();
    if (length >= capacity) {
        return;
    }
    stream.resize(capacity);
    std::uint8_t* const out = stream.data();
    out[length] = codeword::pad;
    std::copy(randomisedPads.byPosition.begin() + static_cast<std::ptrdiff_t>(length) + 1,
              randomisedPads.byPosition.begin() + static_cast<std::ptrdiff_t>(capacity),
              out + length + 1);
}

} // namespace svx
