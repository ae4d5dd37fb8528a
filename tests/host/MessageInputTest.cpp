// SPDX-License-Identifier: Apache-2.0
// Message bytes from hexadecimal digits and from escaped batch lines.
#include "host/tool/MessageInput.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace svx::test {
namespace {

// Runs two text decoders, one for hexadecimal digits and one for backslash escapes, over tables of
// the same shape. A row holds the input and either the expected bytes or nothing for a refusal,
// and both tests pass the decoder's result through one helper before comparing.
struct InputCase {
    const char* name;
    std::string input;
    std::optional<std::string> bytes; // nothing: refused
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

// Keeps a refusal apart from an empty message: no value stays no value, while zero bytes become an
// empty string. The string is built from the iterator range, so zero bytes inside it survive.
std::optional<std::string> asString(const std::optional<host::Bytes>& bytes) {
    return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end()))
                 : std::nullopt;
}

class ParseHexTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(ParseHexTest, ReadsPairsOrRefuses) {
    EXPECT_EQ(asString(host::parseHex(GetParam().input)), GetParam().bytes);
}

// Spaces and colons may stand between pairs, even several in a row, but not inside one: "48 65"
// reads and "4 8" does not. Expected bytes that contain a zero give their length, because a plain
// literal would end there.
const InputCase hexCases[] = {
    {"Plain", "48656C6C6F", "Hello"},
    {"SpacesAndColons", "48 65:6c 6C  6F", "Hello"},
    {"AllByteValuesAtTheEdges", "00FF7f80", std::string("\x00\xFF\x7F\x80", 4)},
    {"Empty", "", ""},
    {"OddDigitCount", "486", std::nullopt},
    {"SplitPair", "4 8", std::nullopt},
    {"NotHex", "4G", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Hex, ParseHexTest, ::testing::ValuesIn(hexCases), CaseName{});

class UnescapeLineTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(UnescapeLineTest, ReadsEscapesOrRefuses) {
    EXPECT_EQ(asString(host::unescapeLine(GetParam().input)), GetParam().bytes);
}

// Escapes are read from left to right, and a backslash that has been used up starts nothing new:
// the input \\x41 gives the four characters \x41, not the letter A. Only a doubled backslash and
// \x with two hexadecimal digits appear among the accepted escapes; \n is refused.
const InputCase escapeCases[] = {
    {"PlainText", "ABC 123", "ABC 123"},
    {"Backslash", "a\\\\b", "a\\b"},
    {"HexByte", "\\x00\\xff\\x41", std::string("\x00\xFF\x41", 3)},
    {"EscapedBackslashBeforeX", "\\\\x41", "\\x41"},
    {"HighBytesPassThrough", "\xC3\xA9", "\xC3\xA9"},
    {"Empty", "", ""},
    {"LoneBackslash", "abc\\", std::nullopt},
    {"ShortHex", "\\x4", std::nullopt},
    {"BadHex", "\\xZZ", std::nullopt},
    {"UnknownEscape", "\\n", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Escapes, UnescapeLineTest, ::testing::ValuesIn(escapeCases), CaseName{});

} // namespace
} // namespace svx::test
