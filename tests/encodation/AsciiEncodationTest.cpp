// ASCII encodation: codewords, digit pairing, extended bytes and the size limits.
#include "encodation/AsciiEncodation.h"

#include "tests/encodation/CodewordTestSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

struct AsciiCase {
    const char* name;
    std::vector<std::uint8_t> message;
    const char* expected;
    std::int32_t sizeIndex;
    friend void PrintTo(const AsciiCase& c, std::ostream* os) { *os << c.name; }
};

class AsciiEncodationGolden : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(AsciiEncodationGolden, ProducesTheExpectedPaddedCodewords) {
    const AsciiCase& c = GetParam();
    AsciiEncodation scheme;
    scheme.encode(c.message);
    ASSERT_TRUE(scheme.isEncoded());
    EXPECT_EQ(scheme.getSizeIndex(), c.sizeIndex);
    CodewordStream out;
    const std::int32_t copied = scheme.copyCodewords(out);
    EXPECT_EQ(copied, static_cast<std::int32_t>(out.size()));
    EXPECT_EQ(toString(out), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, AsciiEncodationGolden, ::testing::Values(
    AsciiCase{"empty", {}, "129 175 70", 0},
    AsciiCase{"oneDigit", bytes("1"), "50 129 70", 0},
    AsciiCase{"digitPair", bytes("12"), "142 129 70", 0},
    AsciiCase{"oddDigitRun", bytes("123"), "142 52 129", 0},
    AsciiCase{"sixDigitsFillExactly", bytes("123456"), "142 164 186", 0},
    AsciiCase{"noPairAcrossALetter", bytes("1A2"), "50 66 51", 0},
    AsciiCase{"byte0", {0}, "1 129 70", 0},
    AsciiCase{"byte127", {127}, "128 129 70", 0},
    AsciiCase{"byte128", {128}, "235 1 129", 0},
    AsciiCase{"byte255", {255}, "235 128 129", 0},
    AsciiCase{"fourLetters", bytes("abcd"), "98 99 100 101 129", 1}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

struct LimitCase {
    const char* name;
    std::size_t length;
    std::uint8_t fill;
    std::int32_t sizeIndex; // -1: not encoded
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class AsciiEncodationLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(AsciiEncodationLimits, FitsUpToTheLargestSquareSize) {
    const LimitCase& c = GetParam();
    const std::vector<std::uint8_t> message(c.length, c.fill);
    AsciiEncodation scheme;
    scheme.encode(message);
    EXPECT_EQ(scheme.isEncoded(), c.sizeIndex != -1);
    EXPECT_EQ(scheme.getSizeIndex(), c.sizeIndex);
}

INSTANTIATE_TEST_SUITE_P(Lengths, AsciiEncodationLimits,
                         ::testing::Values(LimitCase{"letters1558", 1558, 'A', 23},
                                           LimitCase{"letters1559", 1559, 'A', -1},
                                           LimitCase{"digits3116", 3116, '7', 23},
                                           LimitCase{"digits3117", 3117, '7', -1}),
                         [](const auto& param) { return std::string(param.param.name); });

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
