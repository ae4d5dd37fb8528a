// C40 encodation: shifts, triplets, every end-of-data case and the size limits.
#include "encodation/C40Encodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class C40EncodationGolden : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(C40EncodationGolden, ProducesTheExpectedPaddedCodewords) {
    C40Encodation scheme;
    expectOutcome(scheme, GetParam());
}

const std::vector<std::uint8_t> upperShifted = {193, 66, 67};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, C40EncodationGolden, ::testing::Values(
    SchemeCase{"oneTripletFillsTenByTen", bytes("ABC"), "230 89 233", 0},
    SchemeCase{"twoTripletsFillTwelveByTwelve", bytes("ABCDEF"), "230 89 233 109 36", 1},
    SchemeCase{"leftoverAfterUnlatchGrowsTheSymbol", bytes("ABCD"), "230 89 233 254 69", 1},
    SchemeCase{"oneFreeCodewordTakesTheUnlatch", bytes("ABCDEFGHI"),
               "230 89 233 109 36 128 95 254", 2},
    SchemeCase{"leftoverTakesTheLastCodeword", bytes("ABCDEFGHIJ"),
               "230 89 233 109 36 128 95 75", 2},
    SchemeCase{"unlatchLeftoverAndPad", bytes("ABCDEFGHIJKLM"),
               "230 89 233 109 36 128 95 147 154 254 78 129", 3},
    SchemeCase{"twoLeftoversMoveUpOneSize", bytes("HELLO WORLD"),
               "230 134 42 160 164 229 128 254 77 69 129 147", 3},
    SchemeCase{"shift2LeftoverInAscii", bytes("ABC!"), "230 89 233 254 34", 1},
    SchemeCase{"lowerCaseTakesShift3", bytes("abc"), "230 12 171 12 212", 1},
    SchemeCase{"spaceAndDigits", bytes(" 09"), "230 19 110", 0},
    SchemeCase{"controlBytesTakeShift1", {0, 0, 0}, "230 0 1 0 1", 1},
    SchemeCase{"upperShiftFillsATriplet", upperShifted, "230 10 255 254 67 68 129 56", 2},
    SchemeCase{"upperShiftedShift1Bytes", {128, 128, 128},
               "230 10 241 0 71 0 2 187 129 254 129 147", 3}),
    CaseName{});
// clang-format on

class C40EncodationDeclines : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(C40EncodationDeclines, WritesNothing) {
    const SchemeCase& c = GetParam();
    C40Encodation scheme;
    scheme.encode(c.message);
    EXPECT_FALSE(scheme.isEncoded());
    CodewordStream out;
    EXPECT_EQ(scheme.copyCodewords(out), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, C40EncodationDeclines, ::testing::Values(
    SchemeCase{"empty", {}, nullptr, -1},
    SchemeCase{"twoValues", bytes("AB"), nullptr, -1},
    SchemeCase{"oneShiftedLetter", bytes("a"), nullptr, -1},
    // No run of leading characters makes whole triplets.
    SchemeCase{"twoShiftedLetters", bytes("ab"), nullptr, -1},
    SchemeCase{"twoLettersAndAShift2Character", bytes("AB!"), nullptr, -1},
    SchemeCase{"loneUpperShiftedControlByte", {128}, nullptr, -1}),
    CaseName{});
// clang-format on

class C40EncodationLimits : public ::testing::TestWithParam<LengthCase> {};

TEST_P(C40EncodationLimits, FitsUpToTheLargestSymbol) {
    C40Encodation scheme;
    expectLengthOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lengths, C40EncodationLimits, ::testing::Values(
    LengthCase{"letters2334EndInUnlatch", 2334, 'A', 23, 254},
    LengthCase{"letters2335EndInAscii", 2335, 'A', 23, 66},
    LengthCase{"letters2336NeedUnlatchAndTwoAscii", 2336, 'A', -1, 0},
    LengthCase{"letters2337NeedTooManyTriplets", 2337, 'A', -1, 0}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
