// Text encodation: the C40 packing over Text's sets, with its own latch.
#include "encodation/TextEncodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class TextEncodationGolden : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(TextEncodationGolden, ProducesTheExpectedPaddedCodewords) {
    TextEncodation scheme;
    expectOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, TextEncodationGolden, ::testing::Values(
    SchemeCase{"lowerCaseIsBasic", bytes("abc"), "239 89 233", 0},
    SchemeCase{"upperCaseTakesShift3", bytes("ABC"), "239 12 171 12 212", 1},
    SchemeCase{"spaceAndDigits", bytes(" 09"), "239 19 110", 0},
    SchemeCase{"leftoverTakesTheLastCodeword", bytes("abcdefghij"),
               "239 89 233 109 36 128 95 107", 2},
    SchemeCase{"upperShiftedLowerCase", {225, 225, 225},
               "239 10 255 10 255 10 255 254", 2},
    SchemeCase{"twoValues", bytes("ab"), nullptr, -1},
    SchemeCase{"noRunMakesWholeTriplets", bytes("AB"), nullptr, -1}),
    CaseName{});
// clang-format on

class TextEncodationLimits : public ::testing::TestWithParam<LengthCase> {};

TEST_P(TextEncodationLimits, FitsUpToTheLargestSymbol) {
    TextEncodation scheme;
    expectLengthOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lengths, TextEncodationLimits, ::testing::Values(
    LengthCase{"letters2334EndInUnlatch", 2334, 'a', 23, 254},
    LengthCase{"letters2335EndInAscii", 2335, 'a', 23, 98},
    LengthCase{"letters2336", 2336, 'a', -1, 0}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
