// SPDX-License-Identifier: Apache-2.0
// The Reed-Solomon generator polynomials of ECC 200, computed from their roots at compile time.
#pragma once

#include "symbol/GaloisField.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace svx {

// g(x) = (x - a^1)(x - a^2)...(x - a^n) over GF(256) with the field polynomial 301 and a = 2.
// coefficients[0..length-1] run from the coefficient of x^(length-1) down to the constant
// term; the leading 1 of x^length is not stored. logs[t] is the discrete logarithm of
// coefficients[t], which lets error correction multiply by a coefficient with one table read.
struct GeneratorPolynomial {
    static constexpr std::int32_t maxLength = 68;

    std::int32_t length = 0;
    std::array<std::uint8_t, maxLength> coefficients{};
    std::array<std::uint8_t, maxLength> logs{};
};

class GeneratorPolynomials {
public:
    static constexpr std::size_t count = 16;
    // The error-correction block lengths of ECC 200; 11 belongs only to a rectangular size.
    static constexpr std::array<std::int32_t, count> lengths{5,  7,  10, 11, 12, 14, 18, 20,
                                                             24, 28, 36, 42, 48, 56, 62, 68};

    // The polynomial for block length n. Throws the bare errorCode value SYMBOL_SIZE for a
    // length that has none.
    static const GeneratorPolynomial& forLength(std::int32_t n);

    // The polynomial for n, or nullptr.
    static const GeneratorPolynomial* find(std::int32_t n) noexcept;

    // Constant data, evaluated by the compiler.
    static constexpr const std::array<GeneratorPolynomial, count>& all() noexcept;

    // g(x) for block length n, the product of its roots.
    static constexpr GeneratorPolynomial build(std::int32_t n) {
        // g holds the coefficients lowest degree first while the factors are multiplied in.
        std::array<std::uint8_t, GeneratorPolynomial::maxLength + 1> g{};
        g[0] = 1;
        std::uint8_t root = 1;
        for (std::int32_t k = 1; k <= n; ++k) {
            root = galoisField.product(root, 2);
            // g := g * (x + root)
            for (std::int32_t d = k; d >= 1; --d) {
                g[static_cast<std::size_t>(d)] =
                    g[static_cast<std::size_t>(d - 1)] ^
                    galoisField.product(g[static_cast<std::size_t>(d)], root);
            }
            g[0] = galoisField.product(g[0], root);
        }
        GeneratorPolynomial p;
        p.length = n;
        for (std::int32_t t = 0; t < n; ++t) {
            const std::uint8_t c = g[static_cast<std::size_t>(n - 1 - t)];
            p.coefficients[static_cast<std::size_t>(t)] = c;
            p.logs[static_cast<std::size_t>(t)] = galoisField.log[c];
        }
        return p;
    }
};

inline constexpr std::array<GeneratorPolynomial, GeneratorPolynomials::count> generatorPolynomials =
    [] {
        std::array<GeneratorPolynomial, GeneratorPolynomials::count> all{};
        for (std::size_t i = 0; i < GeneratorPolynomials::count; ++i) {
            all[i] = GeneratorPolynomials::build(GeneratorPolynomials::lengths[i]);
        }
        return all;
    }();

constexpr const std::array<GeneratorPolynomial, GeneratorPolynomials::count>&
GeneratorPolynomials::all() noexcept {
    return generatorPolynomials;
}

} // namespace svx
