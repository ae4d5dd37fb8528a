// SPDX-License-Identifier: Apache-2.0
// The generator polynomials: the standard's n = 5 table, and every one checked by its roots.
#include "symbol/GeneratorPolynomials.h"

#include "symbol/DataMatrixEncoderException.h"
#include "symbol/SymbolAttributes.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"
#include "tests/symbol/FieldReference.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace svx::test {
namespace {

// g(v) with the leading coefficient 1 of x^n included, by Horner's rule.
std::uint8_t evaluate(const GeneratorPolynomial& g, std::uint8_t v) {
    // The leading 1 is not stored in the coefficients, so the accumulator starts with it. Addition
    // in this field is xor: for n = 5 and v = 2 the first step gives 2 xor 62 = 60.
    std::uint8_t acc = 1;
    for (std::int32_t t = 0; t < g.length; ++t) {
        acc = slowProduct(acc, v) ^ g.coefficients[static_cast<std::size_t>(t)];
    }
    return acc;
}

// Cuts the array at length, so that entries past the polynomial's degree stay out of the
// comparison.
CodewordStream coefficientsOf(const GeneratorPolynomial& g) {
    return {g.coefficients.begin(), g.coefficients.begin() + g.length};
}

TEST(GeneratorPolynomials, FiveCodewordPolynomialIsTheStandardOne) {
    EXPECT_EQ(toString(coefficientsOf(GeneratorPolynomials::forLength(5))), "62 111 15 48 228");
}

TEST(GeneratorPolynomials, HoldsTheSixteenLengthsInOrder) {
    std::vector<std::int32_t> lengths;
    for (const GeneratorPolynomial& g : GeneratorPolynomials::all()) {
        lengths.push_back(g.length);
    }
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48,
                                                  56, 62, 68}));
}

TEST(GeneratorPolynomials, EveryPolynomialHasExactlyTheRootsAlpha1ToAlphaN) {
    for (const GeneratorPolynomial& g : GeneratorPolynomials::all()) {
        SCOPED_TRACE("n = " + std::to_string(g.length));
        // The exponents start at 1, so alpha^0 is not a root; alpha itself is 2, the base of
        // slowPower.
        for (std::int32_t k = 1; k <= g.length; ++k) {
            EXPECT_EQ(evaluate(g, slowPower(static_cast<unsigned>(k))), 0) << "alpha^" << k;
        }
        // A polynomial of degree n has no further roots.
        EXPECT_NE(evaluate(g, slowPower(0)), 0);
        // Together with alpha^0 this probes both neighbours of the run of roots: for n = 5,
        // exponents 0 and 6.
        EXPECT_NE(evaluate(g, slowPower(static_cast<unsigned>(g.length + 1))), 0);
    }
}

TEST(GeneratorPolynomials, LogarithmsMatchTheCoefficients) {
    for (const GeneratorPolynomial& g : GeneratorPolynomials::all()) {
        for (std::int32_t t = 0; t < g.length; ++t) {
            const auto i = static_cast<std::size_t>(t);
            // slowPower never yields 0, so a match also shows that the coefficient is not zero and
            // does have a logarithm.
            EXPECT_EQ(slowPower(g.logs[i]), g.coefficients[i])
                << "n = " << g.length << ", t = " << t;
        }
    }
}

TEST(GeneratorPolynomials, EverySymbolSizeHasItsBlockLength) {
    for (std::int32_t i = 0; i < SymbolAttributes::sizeCount; ++i) {
        // The blocks share the error correction codewords equally, so the quotient is the degree
        // one block's polynomial needs.
        const std::int32_t n = SymbolAttributes::eccCodewords(i) / SymbolAttributes::blocks(i);
        const GeneratorPolynomial* g = GeneratorPolynomials::find(n);
        // Fatal, because the next check dereferences g.
        ASSERT_NE(g, nullptr) << "size index " << i;
        EXPECT_EQ(g->length, n);
    }
}

TEST(GeneratorPolynomials, LengthWithoutPolynomialThrowsTheBareSymbolSizeCode) {
    // 0 and 1 lie below the shortest length, 6 and 13 fall in gaps between lengths, 69 is one past
    // the longest, and -5 is a valid length with its sign turned.
    for (const std::int32_t n : {0, 1, 6, 13, 69, -5}) {
        EXPECT_EQ(GeneratorPolynomials::find(n), nullptr);
        try {
            GeneratorPolynomials::forLength(n);
            ADD_FAILURE() << "no throw for n = " << n;
        } catch (DataMatrixEncoderException::errorCode code) {
            // What is thrown is the enum value itself, so a handler for the exception class would
            // not catch it.
            EXPECT_EQ(code, DataMatrixEncoderException::SYMBOL_SIZE);
        }
    }
}

} // namespace
} // namespace svx::test
