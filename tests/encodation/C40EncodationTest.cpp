// SPDX-License-Identifier: Apache-2.0
// C40 encodation: shifts, triplets, every end-of-data case and the size limits.
#include "encodation/C40Encodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class C40EncodationCases : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(C40EncodationCases, GivesTheGoldenCodewordsWhichReadBack) {
    C40Encodation scheme;
    expectOutcome(scheme, GetParam());
}

// Byte 193 (A + 128) costs three values packed and two codewords in ASCII, so it never
// changes which characters stay packed: after AAAA every one of them is left over.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, C40EncodationCases, ::testing::Values(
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
    SchemeCase{"upperShiftFillsATriplet", {193, 66, 67}, "230 10 255 254 67 68 129 56", 2},
    SchemeCase{"upperShiftedShift1Bytes", {128, 128, 128},
               "230 10 241 0 71 0 2 187 129 254 129 147", 3},
    SchemeCase{"letters2334EndInUnlatch", repeated(2334, 'A'), "230 89 191 ... 89 191 254", 23},
    SchemeCase{"letters2335EndInAscii", repeated(2335, 'A'), "230 89 191 ... 89 191 66", 23},
    SchemeCase{"packedUpperShiftsThenLastCodewordAscii",
               concat({bytes("AAA"), repeated(777, 193), bytes("A")}),
               "230 89 191 10 255 ... 10 255 66", 23},
    SchemeCase{"longLeftoverRunInAscii", concat({bytes("AAAA"), repeated(776, 193)}),
               "230 89 191 254 66 235 66 ... 235 66 129", 23},
    // Declined: nothing is written, or what is written is never read.
    SchemeCase{"empty", {}, "", -1},
    SchemeCase{"twoValues", bytes("AB"), "", -1},
    SchemeCase{"oneShiftedLetter", bytes("a"), "", -1},
    // No run of leading characters makes whole triplets.
    SchemeCase{"twoShiftedLetters", bytes("ab"), "", -1},
    SchemeCase{"twoLettersAndAShift2Character", bytes("AB!"), "", -1},
    SchemeCase{"loneUpperShiftedControlByte", {128}, "", -1},
    SchemeCase{"letters2336NeedUnlatchAndTwoAscii", repeated(2336, 'A'), "", -1},
    SchemeCase{"letters2337NeedTooManyTriplets", repeated(2337, 'A'), "", -1},
    SchemeCase{"oneUpperShiftMoreIsTooMany",
               concat({bytes("AAA"), repeated(778, 193), bytes("A")}), "", -1},
    SchemeCase{"longLeftoverRunOneTooMany", concat({bytes("AAAA"), repeated(777, 193)}), nullptr,
               -1}),
    CaseName{});
// clang-format on

} // namespace
} // namespace svx::test
