// SPDX-License-Identifier: Apache-2.0
// Scheme selection: the winner's codewords and size, and the failure when nothing fits.
#include "encodation/DataMatrixEncoder.h"

#include "symbol/DataMatrixEncoderException.h"
#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class DataMatrixEncoderCases : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(DataMatrixEncoderCases, YieldsTheWinnersCodewordsWhichReadBack) {
    const SchemeCase& c = GetParam();
    CodewordBuffer out;
    // No row expects -1, so an encode that left the index unset could not pass for a match with
    // size 0.
    std::int32_t sizeIndex = -1;
    DataMatrixEncoder{}.encode(c.message, out, sizeIndex);
    // A message that fits no symbol leaves encode by an exception, so reaching this call already
    // means that some scheme won; hence the constant true.
    expectRow(c, true, sizeIndex, out.view());
}

// Gives count bytes, all from 128 up, where ASCII spends two codewords on each: 1555 of them would
// take 3110, while base 256 takes 1 + 2 + 1555 = 1558, exactly the largest symbol.
std::vector<std::uint8_t> extendedBytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 37 is odd and so shares no factor with 128: the bytes run 128, 165, 202, 239, 148 and so
        // on, through all 128 values before one repeats.
        out[i] = static_cast<std::uint8_t>(128 + (i * 37) % 128);
    }
    return out;
}

// Each long message is won by the scheme whose latch (or, for ASCII, digit pair) comes first.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, DataMatrixEncoderCases, ::testing::Values(
    SchemeCase{"emptyInAscii", {}, "129 175 70", 0},
    SchemeCase{"sixDigitsFillTenByTen", bytes("123456"), "142 164 186", 0},
    SchemeCase{"asciiWinsItsTieWithBase256", bytes("A"), "66 129 70", 0},
    SchemeCase{"asciiWinsItsTieWithC40AndX12", bytes("ABC"), "66 67 68", 0},
    SchemeCase{"c40WinsItsTieWithX12", bytes("ABCDEFGHIJKLMNOPQRSTUVWX"),
               "230 89 233 109 36 128 95 147 154 166 213 186 16 205 75 224 134 254", 4},
    // The standard's 18 x 18 example (the whole symbol: tests/pipeline/PublishedSymbolsTest).
    SchemeCase{"c40ForAlternatingLettersAndDigits", bytes("A1B2C3D4E5F6G7H8I9J0K1L2"),
               "230 88 88 40 8 107 147 59 67 126 206 78 126 144 121 35 47 254", 4},
    SchemeCase{"textForLowerCase", bytes("abcdefghijklmnopqrstuvwx"),
               "239 89 233 109 36 128 95 147 154 166 213 186 16 205 75 224 134 254", 4},
    SchemeCase{"x12ForCarriageReturns", bytes("AB\rCD\rEF\rGH\rIJ\rKL\rMN\rOP\r"),
               "238 89 217 102 169 115 121 128 73 141 25 153 233 166 185 179 137 254", 4},
    SchemeCase{"digitsInAscii", repeated(3116, '7'), "207 207 207 ... 207 207 207", 23},
    SchemeCase{"extendedBytesInBase256", extendedBytes(1555),
               "231 43 248 215 145 76 ... 82 141 71 2 188 247", 23},
    SchemeCase{"upperCaseInC40", repeated(2335, 'Q'), "230 192 79 ... 192 79 82", 23},
    SchemeCase{"lowerCaseInText", repeated(2335, 'q'), "239 192 79 ... 192 79 114", 23},
    SchemeCase{"x12SetWithCarriageReturnsInX12",
               concat({repeated(2000, 'Q'), repeated(335, 13)}), "238 192 79 ... 0 1 0 1 14", 23}),
    CaseName{});
// clang-format on

TEST(DataMatrixEncoder, ThrowsMessageTooBigAndLeavesTheOutputsAlone) {
    // Far too long for any scheme: ASCII would need 10,000 codewords and base 256 more than 5,000,
    // against the 1558 that the largest symbol holds.
    const std::vector<std::uint8_t> message(5000, 0xB7);
    CodewordBuffer out;
    std::int32_t sizeIndex = -1;
    try {
        DataMatrixEncoder{}.encode(message, out, sizeIndex);
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below does not see it and the checks after it run only once the expected exception was
        // caught.
        FAIL() << "expected MESSAGE_TOO_BIG";
    } catch (const DataMatrixEncoderException& e) {
        EXPECT_EQ(e.getCode(), DataMatrixEncoderException::MESSAGE_TOO_BIG);
        // Compares the characters, not the pointers.
        EXPECT_STREQ(e.getDescription(), "MESSAGE_TOO_BIG");
    }
    // Both outputs still hold what they held before the call, so a caller that catches the
    // exception finds no partial stream.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(sizeIndex, -1);
}

// Even at C40's two codewords for three letters, this message would need more than six million.
TEST(DataMatrixEncoder, DeclinesAHugeMessageInEveryScheme) {
    const std::vector<std::uint8_t> message(10'000'000, 'A');
    CodewordBuffer out;
    std::int32_t sizeIndex = -1;
    // Passes only for this exception type, so running out of memory or a length error from a
    // container on so long an input would fail the test.
    EXPECT_THROW(DataMatrixEncoder{}.encode(message, out, sizeIndex), DataMatrixEncoderException);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace svx::test
