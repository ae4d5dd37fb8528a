// The generator polynomials, evaluated by the compiler from the product of their roots.
#include "symbol/GeneratorPolynomials.h"

#include "symbol/DataMatrixEncoderException.h"
#include "symbol/GaloisField.h"

namespace svx {
namespace {

// Builds the polynomial in place, one root per pass: n = 2 goes from 1 to x + 2 to x^2 + 6x + 8. n
// may not exceed maxLength, since g has just one place more for the leading 1.
constexpr GeneratorPolynomial build(std::int32_t n) {
    // g holds the coefficients lowest degree first while the factors are multiplied in.
    std::array<std::uint8_t, GeneratorPolynomial::maxLength + 1> g{};
    g[0] = 1;
    std::uint8_t root = 1;
    for (std::int32_t k = 1; k <= n; ++k) {
        root = galoisField.product(root, 2);
        // g := g * (x + root)
        for (std::int32_t d = k; d >= 1; --d) {
            // d runs downward so that g[d - 1] still holds the previous pass's value. Addition in
            // GF(256) is XOR, so x + root equals x - root.
            g[static_cast<std::size_t>(d)] =
                g[static_cast<std::size_t>(d - 1)] ^
                galoisField.product(g[static_cast<std::size_t>(d)], root);
        }
        g[0] = galoisField.product(g[0], root);
    }
    GeneratorPolynomial p;
    p.length = n;
    for (std::int32_t t = 0; t < n; ++t) {
        // Reverses the order and skips the leading 1 in g[n]: for n = 5, t = 0 reads g[4] and t =
        // 4 reads the constant term g[0].
        const std::uint8_t c = g[static_cast<std::size_t>(n - 1 - t)];
        p.coefficients[static_cast<std::size_t>(t)] = c;
        // The log table gives 0 for both 0 and 1, so a zero coefficient would pass for a 1 here.
        p.logs[static_cast<std::size_t>(t)] = galoisField.log[c];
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

// Looks only at the first length entries; the unused tail is zero by design.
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

// The result points into the static table, so it stays valid and the caller must not free it.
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
        // Throws the enum value itself, which a handler for DataMatrixEncoderException does not
        // catch.
        throw DataMatrixEncoderException::SYMBOL_SIZE;
    }
    return *p;
}

const std::array<GeneratorPolynomial, GeneratorPolynomials::count>&
GeneratorPolynomials::all() noexcept {
    return polynomials;
}

} // namespace svx
