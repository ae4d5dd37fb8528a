// ASCII encodation: codewords, digit pairing, extended bytes and the size limits.
#include "encodation/AsciiEncodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class AsciiEncodationCases : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(AsciiEncodationCases, GivesTheGoldenCodewordsWhichReadBack) {
    AsciiEncodation scheme;
    expectOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, AsciiEncodationCases, ::testing::Values(
    SchemeCase{"empty", {}, "129 175 70", 0},
    SchemeCase{"oneDigit", bytes("1"), "50 129 70", 0},
    SchemeCase{"digitPair", bytes("12"), "142 129 70", 0},
    SchemeCase{"oddDigitRun", bytes("123"), "142 52 129", 0},
    SchemeCase{"sixDigitsFillExactly", bytes("123456"), "142 164 186", 0},
    SchemeCase{"noPairAcrossALetter", bytes("1A2"), "50 66 51", 0},
    SchemeCase{"byte0", {0}, "1 129 70", 0},
    SchemeCase{"byte127", {127}, "128 129 70", 0},
    SchemeCase{"byte128", {128}, "235 1 129", 0},
    SchemeCase{"byte255", {255}, "235 128 129", 0},
    SchemeCase{"extremeBytes", {0, 127, 128, 255}, "1 128 235 1 235 128 129 56", 2},
    SchemeCase{"fourLetters", bytes("abcd"), "98 99 100 101 129", 1},
    SchemeCase{"letters1558", repeated(1558, 'A'), "66 66 66 ... 66 66 66", 23},
    SchemeCase{"letters1559", repeated(1559, 'A'), nullptr, -1},
    SchemeCase{"digits3116", repeated(3116, '7'), "207 207 207 ... 207 207 207", 23},
    SchemeCase{"digits3117", repeated(3117, '7'), nullptr, -1}),
    CaseName{});
// clang-format on

TEST(AsciiEncodation, KeepsTheUnpaddedStreamWhenNothingFits) {
    const std::vector<std::uint8_t> message(1559, 'A');
    AsciiEncodation scheme;
    scheme.encode(message);
    CodewordStream out;
    EXPECT_EQ(scheme.copyCodewords(out), 1559);
    EXPECT_EQ(out.back(), 66);
}

} // namespace
} // namespace svx::test
