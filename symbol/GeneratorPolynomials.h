// The Reed-Solomon generator polynomials of ECC 200, computed from their roots at compile time.
#pragma once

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

    static const std::array<GeneratorPolynomial, count>& all() noexcept;
};

} // namespace svx
