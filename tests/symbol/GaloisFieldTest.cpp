// SPDX-License-Identifier: Apache-2.0
// GF(256) of ECC 200: the compiled tables against the field's definition.
#include "symbol/GaloisField.h"

#include "tests/symbol/FieldReference.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

// Compares the field's tables and its product with shift-and-add arithmetic that uses no table, so
// an error in a table cannot hide in the expected value.
TEST(GaloisField, AntilogarithmsAndLogarithmsOfPolynomial301) {
    EXPECT_EQ(galoisField.antilog[0], 1);
    EXPECT_EQ(galoisField.antilog[7], 128);
    EXPECT_EQ(galoisField.antilog[8], 45); // 256 xor 301
    EXPECT_EQ(galoisField.antilog[254], 150);
    // Zero is no power of 2 and has no logarithm; its entry is pinned to 0, the same value as
    // log[1].
    EXPECT_EQ(galoisField.log[0], 0);
    for (unsigned i = 0; i < 255; ++i) {
        EXPECT_EQ(galoisField.antilog[i], slowPower(i)) << i;
        // The powers repeat after 255 steps. The second run lets a sum of two logarithms, at most
        // 508, be looked up without a reduction.
        EXPECT_EQ(galoisField.antilog[i + 255], slowPower(i)) << i + 255;
        EXPECT_EQ(galoisField.log[galoisField.antilog[i]], i) << i;
    }
}

TEST(GaloisField, MultipliesLikeTheFieldDefinition) {
    for (unsigned x = 0; x < 256; ++x) {
        for (unsigned y = 0; y < 256; ++y) {
            const auto a = static_cast<std::uint8_t>(x);
            const auto b = static_cast<std::uint8_t>(y);
            ASSERT_EQ(galoisField.product(a, b), slowProduct(a, b)) << x << " * " << y;
        }
    }
}

} // namespace
} // namespace svx::test
