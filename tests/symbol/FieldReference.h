// SPDX-License-Identifier: Apache-2.0
// An independent GF(256) for checking error correction: shift-and-add products, no tables.
#pragma once

#include <cstdint>
#include <vector>

namespace svx::test {

inline std::uint8_t slowProduct(std::uint8_t x, std::uint8_t y) {
    unsigned a = x;
    unsigned product = 0;
    for (unsigned b = y; b != 0; b >>= 1) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a <<= 1;
        if (a > 255) {
            a ^= 301;
        }
    }
    return static_cast<std::uint8_t>(product);
}

inline std::uint8_t slowPower(unsigned exponent) {
    std::uint8_t v = 1;
    for (unsigned i = 0; i < exponent; ++i) {
        v = slowProduct(v, 2);
    }
    return v;
}

// The remainder of data(x) * x^n divided by the monic generator whose lower coefficients are
// g (highest degree first), by schoolbook long division.
inline std::vector<std::uint8_t> slowRemainder(const std::vector<std::uint8_t>& data,
                                               const std::vector<std::uint8_t>& g) {
    const std::size_t n = g.size();
    std::vector<std::uint8_t> work = data;
    work.resize(data.size() + n, 0);
    for (std::size_t k = 0; k < data.size(); ++k) {
        const std::uint8_t lead = work[k];
        if (lead == 0) {
            continue;
        }
        for (std::size_t t = 0; t < n; ++t) {
            work[k + 1 + t] ^= slowProduct(lead, g[t]);
        }
        work[k] = 0;
    }
    return {work.end() - static_cast<std::ptrdiff_t>(n), work.end()};
}

} // namespace svx::test
