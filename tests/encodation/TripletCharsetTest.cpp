// SPDX-License-Identifier: Apache-2.0
// The triplet schemes' value sets, byte by byte, as the compiled tables hold them.
#include "encodation/TripletCharset.h"

#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

// Looks up the values that each triplet scheme gives to a byte and compares them, as text, with
// the expected ones. charsetOf turns a row's scheme into its table, and valuesText prints the used
// part of the byte's slots, which is empty for a byte the scheme cannot take. The counting test
// relies on that same empty text to tell how many of the 256 bytes a scheme accepts. A last test
// pins the latch codewords.
enum class Scheme { c40, text, x12 };

const TripletCharset& charsetOf(Scheme scheme) {
    switch (scheme) {
    case Scheme::c40:
        return TripletCharset::c40();
    case Scheme::text:
        return TripletCharset::text();
    case Scheme::x12:
        // X12 falls out to the final return, which keeps a return on each path without a default
        // label.
        break;
    }
    return TripletCharset::x12();
}

std::string valuesText(const TripletCharset& charset, std::uint8_t byte) {
    // The slots can outnumber the values in use, so valueCount sets where to stop. Byte 193 in C40
    // has three: 1 and 30 shift to the upper half, then 14 stands for 193 - 128 = 65, the letter
    // A.
    const auto& slots = charset.valueSlots(byte);
    return toString(CodewordStream(slots.begin(), slots.begin() + charset.valueCount(byte)));
}

// One byte in one scheme, with its values written in decimal and separated by spaces, shift values
// included.
struct ValueCase {
    const char* name;
    Scheme scheme;
    std::uint8_t byte;
    const char* values; // empty: outside the scheme
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class TripletCharsetValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TripletCharsetValues, GivesTheBytesValues) {
    const ValueCase& c = GetParam();
    // valuesText returns a std::string, so this compares characters and not pointers.
    EXPECT_EQ(valuesText(charsetOf(c.scheme), c.byte), c.values);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, TripletCharsetValues, ::testing::Values(
    ValueCase{"c40Space", Scheme::c40, ' ', "3"},
    ValueCase{"c40Digit0", Scheme::c40, '0', "4"},
    ValueCase{"c40LetterZ", Scheme::c40, 'Z', "39"},
    ValueCase{"c40Byte0", Scheme::c40, 0, "0 0"},
    ValueCase{"c40Byte31", Scheme::c40, 31, "0 31"},
    ValueCase{"c40Exclamation", Scheme::c40, '!', "1 0"},
    ValueCase{"c40Slash", Scheme::c40, '/', "1 14"},
    ValueCase{"c40Colon", Scheme::c40, ':', "1 15"},
    ValueCase{"c40At", Scheme::c40, '@', "1 21"},
    ValueCase{"c40Bracket", Scheme::c40, '[', "1 22"},
    ValueCase{"c40Underscore", Scheme::c40, '_', "1 26"},
    ValueCase{"c40Grave", Scheme::c40, '`', "2 0"},
    ValueCase{"c40LowerA", Scheme::c40, 'a', "2 1"},
    ValueCase{"c40Brace", Scheme::c40, '{', "2 27"},
    ValueCase{"c40Byte127", Scheme::c40, 127, "2 31"},
    ValueCase{"c40Byte128", Scheme::c40, 128, "1 30 0 0"},
    ValueCase{"c40Byte193", Scheme::c40, 193, "1 30 14"},
    ValueCase{"c40Byte255", Scheme::c40, 255, "1 30 2 31"},
    ValueCase{"textLowerA", Scheme::text, 'a', "14"},
    ValueCase{"textLowerZ", Scheme::text, 'z', "39"},
    ValueCase{"textUpperA", Scheme::text, 'A', "2 1"},
    ValueCase{"textUpperZ", Scheme::text, 'Z', "2 26"},
    ValueCase{"textGrave", Scheme::text, '`', "2 0"},
    ValueCase{"textExclamation", Scheme::text, '!', "1 0"},
    ValueCase{"textByte225", Scheme::text, 225, "1 30 14"},
    ValueCase{"x12CarriageReturn", Scheme::x12, 13, "0"},
    ValueCase{"x12Asterisk", Scheme::x12, '*', "1"},
    ValueCase{"x12GreaterThan", Scheme::x12, '>', "2"},
    ValueCase{"x12Space", Scheme::x12, ' ', "3"},
    ValueCase{"x12Digit9", Scheme::x12, '9', "13"},
    ValueCase{"x12LetterZ", Scheme::x12, 'Z', "39"},
    ValueCase{"x12LowerA", Scheme::x12, 'a', ""},
    ValueCase{"x12Exclamation", Scheme::x12, '!', ""},
    ValueCase{"x12Byte0", Scheme::x12, 0, ""},
    ValueCase{"x12Byte200", Scheme::x12, 200, ""}),
    CaseName{});
// clang-format on

TEST(TripletCharset, C40AndTextTakeEveryByteAndX12Exactly40) {
    const auto accepted = [](const TripletCharset& charset) {
        int n = 0;
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // never end.
        for (int b = 0; b < 256; ++b) {
            n += valuesText(charset, static_cast<std::uint8_t>(b)).empty() ? 0 : 1;
        }
        return n;
    };
    EXPECT_EQ(accepted(TripletCharset::c40()), 256);
    EXPECT_EQ(accepted(TripletCharset::text()), 256);
    // Carriage return, asterisk, greater-than and space make 4; with 10 digits and 26 letters that
    // is 40.
    EXPECT_EQ(accepted(TripletCharset::x12()), 40);
}

TEST(TripletCharset, HasEachSchemesLatch) {
    // The latch is the codeword that opens a scheme's stream and tells a reader which set follows,
    // so the three must differ.
    EXPECT_EQ(TripletCharset::c40().latch(), 230);
    EXPECT_EQ(TripletCharset::text().latch(), 239);
    EXPECT_EQ(TripletCharset::x12().latch(), 238);
}

} // namespace
} // namespace svx::test
