// SPDX-License-Identifier: Apache-2.0
// Lookups of the generator polynomials, and checks of them at compile time.
#include "symbol/GeneratorPolynomials.h"

#include "symbol/DataMatrixEncoderException.h"
#include "symbol/GaloisField.h"

namespace svx {
namespace {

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

constexpr const std::array<GeneratorPolynomial, GeneratorPolynomials::count>& polynomials =
    generatorPolynomials;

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

} // namespace svx
