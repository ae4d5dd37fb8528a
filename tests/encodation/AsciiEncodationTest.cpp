// SPDX-License-Identifier: Apache-2.0
// ASCII encodation: codewords, digit pairing, extended bytes and the size limits.
#include "encodation/AsciiEncodation.h"

#include "tests/encodation/SchemeCaseSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <vector>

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
    const std::span<const std::uint8_t> out = scheme.codewords();
    ASSERT_EQ(out.size(), 1559u);
    EXPECT_EQ(out.back(), 66);
}

// The rule a byte or a pair at a time: a digit followed by a digit is a pair, any other byte
// below 128 is itself + 1, one from 128 the upper shift and itself - 127.
std::vector<std::uint8_t> asciiByTheRule(const std::vector<std::uint8_t>& message) {
    std::vector<std::uint8_t> codewords;
    const auto isDigit = [](std::uint8_t b) { return b >= '0' && b <= '9'; };
    for (std::size_t j = 0; j < message.size(); ++j) {
        const std::uint8_t b = message[j];
        if (isDigit(b) && j + 1 < message.size() && isDigit(message[j + 1])) {
            codewords.push_back(
                static_cast<std::uint8_t>(130 + (b - '0') * 10 + message[++j] - '0'));
        } else if (b < 128) {
            codewords.push_back(static_cast<std::uint8_t>(b + 1));
        } else {
            codewords.insert(codewords.end(), {235, static_cast<std::uint8_t>(b - 127)});
        }
    }
    return codewords;
}

// Text and digits go eight bytes at a time where nothing else happens: a pair, a lone digit, a
// letter or an extended byte at every place around the edges of such blocks, in letters and in
// digits.
TEST(AsciiEncodation, PairsAndShiftsAtEveryPlaceOfABlock) {
    const std::vector<std::uint8_t> inserts[] = {bytes("12"), bytes("5B"), bytes("C"), {200}};
    for (const std::uint8_t base : {std::uint8_t{'A'}, std::uint8_t{'7'}}) {
        for (const std::vector<std::uint8_t>& insert : inserts) {
            for (std::size_t at = 0; at + insert.size() <= 24; ++at) {
                std::vector<std::uint8_t> message(24, base);
                std::copy(insert.begin(), insert.end(), message.begin() + at);
                const std::vector<std::uint8_t> expected = asciiByTheRule(message);
                AsciiEncodation scheme;
                scheme.encode(message);
                const std::span<const std::uint8_t> out = scheme.codewords();
                ASSERT_GE(out.size(), expected.size());
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                    << "base " << base << ", insert of " << insert.size() << " bytes at " << at;
            }
        }
    }
}

} // namespace
} // namespace svx::test
