// SPDX-License-Identifier: Apache-2.0
// Text encodation: the C40 packing over Text's sets, with its own latch.
#include "encodation/TextEncodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

// Each row gives one message to a new TextEncodation, and expectOutcome checks the flag, size and
// codewords before reading the symbol back. Accepted rows start with the latch 239, then pack
// three values into two codewords as 1600a + 40b + c + 1. For "abc" the values 14, 15 and 16 give
// 23017, which is 89 * 256 + 233. Rows with size -1 must leave the stream empty.
class TextEncodationCases : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(TextEncodationCases, GivesTheGoldenCodewordsWhichReadBack) {
    TextEncodation scheme;
    // Byte 225 alone costs the three values 1, 30 and 14, so it fills a triplet: 1600 + 1200 + 14
    // + 1 = 2815, written as 10 255.
    expectOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, TextEncodationCases, ::testing::Values(
    SchemeCase{"lowerCaseIsBasic", bytes("abc"), "239 89 233", 0},
    SchemeCase{"upperCaseTakesShift3", bytes("ABC"), "239 12 171 12 212", 1},
    SchemeCase{"spaceAndDigits", bytes(" 09"), "239 19 110", 0},
    SchemeCase{"leftoverTakesTheLastCodeword", bytes("abcdefghij"),
               "239 89 233 109 36 128 95 107", 2},
    SchemeCase{"upperShiftedLowerCase", {225, 225, 225},
               "239 10 255 10 255 10 255 254", 2},
    SchemeCase{"letters2334EndInUnlatch", repeated(2334, 'a'), "239 89 191 ... 89 191 254", 23},
    SchemeCase{"letters2335EndInAscii", repeated(2335, 'a'), "239 89 191 ... 89 191 98", 23},
    SchemeCase{"twoValues", bytes("ab"), "", -1},
    SchemeCase{"noRunMakesWholeTriplets", bytes("AB"), "", -1},
    SchemeCase{"letters2336", repeated(2336, 'a'), "", -1}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
