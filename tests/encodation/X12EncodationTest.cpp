// SPDX-License-Identifier: Apache-2.0
// X12 encodation: the X12 set only, one value per character, and the shared end of data.
#include "encodation/X12Encodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

// Each row gives one message to a new X12Encodation and has expectOutcome check the result and
// read it back. Accepted rows start with the latch 238 and hold three characters in two codewords;
// characters left over follow in ASCII, as the character plus one. "ABCD" thus ends in 254, the
// unlatch, and 69 for D. A single byte outside the set declines the whole message, even as the
// last one.
class X12EncodationCases : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(X12EncodationCases, GivesTheGoldenCodewordsWhichReadBack) {
    X12Encodation scheme;
    // With "ABCDEFGHIJ" the latch and three triplets take 7 of 8 codewords, so J goes into the
    // last one as 75 with no unlatch before it.
    expectOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, X12EncodationCases, ::testing::Values(
    SchemeCase{"oneTripletFillsTenByTen", bytes("ABC"), "238 89 233", 0},
    SchemeCase{"carriageReturn", {65, 13, 66}, "238 87 144", 0},
    SchemeCase{"asteriskAndGreaterThan", {65, 42, 62}, "238 87 171", 0},
    SchemeCase{"oneLeftoverAfterUnlatch", bytes("ABCD"), "238 89 233 254 69", 1},
    SchemeCase{"twoLeftoversSkipASize", bytes("ABCDE"), "238 89 233 254 69 70 129 56", 2},
    SchemeCase{"oneFreeCodewordTakesTheUnlatch", bytes("ABCDEFGHI"),
               "238 89 233 109 36 128 95 254", 2},
    SchemeCase{"leftoverTakesTheLastCodeword", bytes("ABCDEFGHIJ"),
               "238 89 233 109 36 128 95 75", 2},
    SchemeCase{"letters2334EndInUnlatch", repeated(2334, 'A'), "238 89 191 ... 89 191 254", 23},
    SchemeCase{"letters2335EndInAscii", repeated(2335, 'A'), "238 89 191 ... 89 191 66", 23},
    // Declined: nothing is written.
    SchemeCase{"empty", {}, "", -1},
    SchemeCase{"twoCharacters", bytes("AB"), "", -1},
    SchemeCase{"lowerCase", bytes("abc"), "", -1},
    SchemeCase{"lastByteOutsideTheSet", bytes("ABCDEFGHIJk"), "", -1},
    SchemeCase{"extendedByte", {65, 66, 200, 67}, "", -1},
    SchemeCase{"shift2Character", bytes("AB!"), "", -1},
    SchemeCase{"letters2336", repeated(2336, 'A'), "", -1},
    SchemeCase{"letters2337", repeated(2337, 'A'), "", -1}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
