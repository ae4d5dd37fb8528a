// X12 encodation: the X12 set only, one value per character, and the shared end of data.
#include "encodation/X12Encodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class X12EncodationGolden : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(X12EncodationGolden, ProducesTheExpectedPaddedCodewords) {
    X12Encodation scheme;
    expectOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, X12EncodationGolden, ::testing::Values(
    SchemeCase{"oneTripletFillsTenByTen", bytes("ABC"), "238 89 233", 0},
    SchemeCase{"carriageReturn", {65, 13, 66}, "238 87 144", 0},
    SchemeCase{"asteriskAndGreaterThan", {65, 42, 62}, "238 87 171", 0},
    SchemeCase{"oneLeftoverAfterUnlatch", bytes("ABCD"), "238 89 233 254 69", 1},
    SchemeCase{"twoLeftoversSkipASize", bytes("ABCDE"), "238 89 233 254 69 70 129 56", 2},
    SchemeCase{"oneFreeCodewordTakesTheUnlatch", bytes("ABCDEFGHI"),
               "238 89 233 109 36 128 95 254", 2},
    SchemeCase{"leftoverTakesTheLastCodeword", bytes("ABCDEFGHIJ"),
               "238 89 233 109 36 128 95 75", 2}),
    CaseName{});
// clang-format on

class X12EncodationDeclines : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(X12EncodationDeclines, WritesNothing) {
    const SchemeCase& c = GetParam();
    X12Encodation scheme;
    scheme.encode(c.message);
    EXPECT_FALSE(scheme.isEncoded());
    CodewordStream out;
    EXPECT_EQ(scheme.copyCodewords(out), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, X12EncodationDeclines, ::testing::Values(
    SchemeCase{"empty", {}, nullptr, -1},
    SchemeCase{"twoCharacters", bytes("AB"), nullptr, -1},
    SchemeCase{"lowerCase", bytes("abc"), nullptr, -1},
    SchemeCase{"lastByteOutsideTheSet", bytes("ABCDEFGHIJk"), nullptr, -1},
    SchemeCase{"extendedByte", {65, 66, 200, 67}, nullptr, -1},
    SchemeCase{"shift2Character", bytes("AB!"), nullptr, -1}),
    CaseName{});
// clang-format on

class X12EncodationLimits : public ::testing::TestWithParam<LengthCase> {};

TEST_P(X12EncodationLimits, FitsUpToTheLargestSymbol) {
    X12Encodation scheme;
    expectLengthOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lengths, X12EncodationLimits, ::testing::Values(
    LengthCase{"letters2334EndInUnlatch", 2334, 'A', 23, 254},
    LengthCase{"letters2335EndInAscii", 2335, 'A', 23, 66},
    LengthCase{"letters2336", 2336, 'A', -1, 0},
    LengthCase{"letters2337", 2337, 'A', -1, 0}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
