// SPDX-License-Identifier: Apache-2.0
// Base 256 encodation: the randomised field, its one- and two-codeword lengths, the limits.
#include "encodation/Base256Encodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class Base256EncodationCases : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(Base256EncodationCases, GivesTheGoldenCodewordsWhichReadBack) {
    Base256Encodation scheme;
    expectOutcome(scheme, GetParam());
}

// A byte b at position P becomes b + 149 * P mod 255 + 1, modulo 256: a message of zeros shows
// the addends themselves. The length sits at positions 2 and 3, whose addends are 44 and 193.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, Base256EncodationCases, ::testing::Values(
    SchemeCase{"oneLetterFillsTenByTen", bytes("A"), "231 45 2", 0},
    SchemeCase{"byte0", {0}, "231 45 193", 0},
    SchemeCase{"byte255WrapsModulo256", {255}, "231 45 192", 0},
    SchemeCase{"twoLettersThenPad", bytes("AB"), "231 46 2 153 129", 1},
    SchemeCase{"zerosShowTheAddends", repeated(4, 0), "231 48 193 87 236 130 129 56", 2},
    SchemeCase{"empty", {}, "", -1},
    SchemeCase{"longestOneCodewordLength249", repeated(249, 'x'),
               "231 37 57 207 100 250 ... 118 14 164 59 209 104", 15},
    SchemeCase{"shortestTwoCodewordLength250", repeated(250, 'x'),
               "231 38 193 207 100 250 ... 118 14 164 59 209 104", 15},
    SchemeCase{"longest1555FillsTheLargestSymbol", repeated(1555, 'x'),
               "231 43 248 207 100 250 ... 233 127 20 170 63 213", 23},
    SchemeCase{"oneByteTooManyKeepsOnlyTheLatch", repeated(1556, 'x'), "231", -1}),
    CaseName{});
// clang-format on

TEST(Base256Encodation, StartsAfreshOnEachMessage) {
    Base256Encodation scheme;
    scheme.encode(repeated(1000, 'x'));
    scheme.encode(bytes("A"));
    ASSERT_TRUE(scheme.isEncoded());
    EXPECT_EQ(toString(scheme.codewords()), "231 45 2");
}

} // namespace
} // namespace svx::test
