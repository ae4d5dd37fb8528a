// The generator polynomials, evaluated by the compiler from the product of their roots.
#include "symbol/GeneratorPolynomials.h"

#include "plugin/DataMatrixEncoderException.h"

namespace svx {
namespace {

constexpr std::int32_t fieldPolynomial = 301;

// Carry-less product reduced by the field polynomial: slow, but only the compiler runs it.
constexpr std::uint8_t fieldProduct(std::uint8_t x, std::uint8_t y) {
    std::int32_t a = x;
    std::int32_t product = 0;
    for (std::int32_t b = y; b != 0; b >>= 1) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a <<= 1;
        if (a > 255) {
            a ^= fieldPolynomial;
        }
    }
    return static_cast<std::uint8_t>(product);
}

constexpr std::uint8_t fieldLog(std::uint8_t v) {
    std::uint8_t power = 1;
    for (std::uint8_t i = 0; i < 255; ++i) {
        if (power == v) {
            return i;
        }
        power = fieldProduct(power, 2);
    }
    return 0; // log(0) does not exist; no coefficient of these polynomials is 0
}

constexpr GeneratorPolynomial build(std::int32_t n) {
    // g holds the coefficients lowest degree first while the factors are multiplied in.
    std::array<std::uint8_t, GeneratorPolynomial::maxLength + 1> g{};
    g[0] = 1;
    std::uint8_t root = 1;
    for (std::int32_t k = 1; k <= n; ++k) {
        root = fieldProduct(root, 2);
        // g := g * (x + root)
        for (std::int32_t d = k; d >= 1; --d) {
            g[static_cast<std::size_t>(d)] = g[static_cast<std::size_t>(d - 1)] ^
                                             fieldProduct(g[static_cast<std::size_t>(d)], root);
        }
        g[0] = fieldProduct(g[0], root);
    }
    GeneratorPolynomial p;
    p.length = n;
    for (std::int32_t t = 0; t < n; ++t) {
        const std::uint8_t c = g[static_cast<std::size_t>(n - 1 - t)];
        p.coefficients[static_cast<std::size_t>(t)] = c;
        p.logs[static_cast<std::size_t>(t)] = fieldLog(c);
    }
    return p;
}

constexpr std::array<GeneratorPolynomial, GeneratorPolynomials::count> buildAll() {
    std::array<GeneratorPolynomial, GeneratorPolynomials::count> all{};
    for (std::size_t i = 0; i < GeneratorPolynomials::count; ++i) {
        all[i] = build(GeneratorPolynomials::lengths[i]);
    }
    return all;
}

constexpr bool
hasNoZeroCoefficient(const std::array<GeneratorPolynomial, GeneratorPolynomials::count>& all) {
    for (const GeneratorPolynomial& p : all) {
        for (std::int32_t t = 0; t < p.length; ++t) {
            if (p.coefficients[static_cast<std::size_t>(t)] == 0) {
                return false;
            }
        }
    }
    return true;
}

constexpr std::array<GeneratorPolynomial, GeneratorPolynomials::count> polynomials = buildAll();

// Error correction multiplies through the logarithms and never special-cases a coefficient.
static_assert(hasNoZeroCoefficient(polynomials));
static_assert(polynomials[0].coefficients[0] == 62 && polynomials[0].coefficients[4] == 228);

} // namespace

const GeneratorPolynomial* GeneratorPolynomials::find(std::int32_t n) noexcept {
    for (const GeneratorPolynomial& p : polynomials) {
        if (p.length == n) {
            return &p;
        }
    }
    return nullptr;
}

const GeneratorPolynomial& GeneratorPolynomials::forLength(std::int32_t n) {
    const GeneratorPolynomial* p = find(n);
    if (p == nullptr) {
        throw DataMatrixEncoderException::SYMBOL_SIZE;
    }
    return *p;
}

const std::array<GeneratorPolynomial, GeneratorPolynomials::count>&
GeneratorPolynomials::all() noexcept {
    return polynomials;
}

} // namespace svx
