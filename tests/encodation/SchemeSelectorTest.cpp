// SPDX-License-Identifier: Apache-2.0
// Scheme selection over stand-in schemes: the smallest size wins, ties by the fixed preference.
#include "encodation/SchemeSelector.h"

#include "symbol/DataMatrixEncoderException.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <string>

namespace svx::test {
namespace {

// A scheme whose outcome is set directly. When not encoded it still reports size 0, which
// selection must ignore.
class FakeScheme final : public EncodationScheme {
public:
    // Sets the inherited outcome fields that a real encode would fill in, so selection can be
    // tested without encoding anything. A size of 3 becomes encoded with size 3; -1 becomes not
    // encoded with size 0, which would look like the smallest size if the flag were not checked.
    explicit FakeScheme(std::int32_t size) {
        encoded = size != -1;
        sizeIndex = encoded ? size : 0;
    }
    // Leaves the outcome from the constructor untouched, whatever the message.
    void encode(MessageBytes) override {}
    ~FakeScheme() override = default;
};

// Must equal the -1 that the FakeScheme constructor tests for.
constexpr std::int32_t none = -1;

// One row of outcomes, in the order in which the schemes are passed to select, with the name of
// the scheme expected to win.
struct SelectionCase {
    const char* name;
    std::int32_t ascii, base256, c40, text, x12; // size index, or none: not encoded
    const char* winner;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class SchemeSelectorCases : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SchemeSelectorCases, PicksTheExpectedScheme) {
    const SelectionCase& c = GetParam();
    // Named locals, because the reference returned by select is compared with their addresses
    // afterwards.
    const FakeScheme ascii(c.ascii), base256(c.base256), c40(c.c40), text(c.text), x12(c.x12);
    const EncodationScheme& pick = SchemeSelector{}.select({ascii, base256, c40, text, x12});
    // Compares identity and not size, since tied schemes report the same size. The last name
    // stands for whatever is none of the first four.
    const std::string winner = &pick == &ascii     ? "ascii"
                               : &pick == &base256 ? "base256"
                               : &pick == &c40     ? "c40"
                               : &pick == &text    ? "text"
                                                   : "x12";
    // The rows for C40 and Text do not follow one plain order: with both at 6 and X12 not encoded,
    // C40 is expected, but with both at 3 and X12 also at 3, Text is.
    EXPECT_EQ(winner, c.winner);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Outcomes, SchemeSelectorCases, ::testing::Values(
    //             name                              ascii base256 c40  text  x12
    SelectionCase{"asciiWinsATieWithBase256",           0,    0, none, none, none, "ascii"},
    SelectionCase{"asciiWinsATieWithEveryScheme",       3,    3,    3,    3,    3, "ascii"},
    SelectionCase{"base256TiedWithTextAndC40",          5,    4,    4,    4,    5, "base256"},
    SelectionCase{"base256TiedWithEveryTripletScheme",  5,    4,    4,    4,    4, "base256"},
    SelectionCase{"onlyC40AndTextTied",              none, none,    6,    6, none, "c40"},
    SelectionCase{"textSmallerThanC40TiedWithX12",   none, none,    3,    2,    2, "text"},
    SelectionCase{"textBeforeC40UnderBase256",          5,    4,    3,    3,    3, "text"},
    SelectionCase{"textBeforeX12",                   none, none, none,    7,    7, "text"},
    SelectionCase{"c40BeforeX12",                       4, none,    3, none,    3, "c40"},
    SelectionCase{"strictlySmallerX12",                 4,    4,    4,    4,    3, "x12"},
    SelectionCase{"smallerC40",                         4,    5,    2,    3, none, "c40"},
    SelectionCase{"smallerAscii",                       2,    3,    2,    2,    2, "ascii"},
    SelectionCase{"onlyX12",                         none, none, none, none,    9, "x12"},
    SelectionCase{"onlyBase256",                     none,   23, none, none, none, "base256"}),
    CaseName{});
// clang-format on

TEST(SchemeSelector, ThrowsMessageTooBigWhenNoSchemeEncoded) {
    // All five report size 0 without being encoded, so choosing by size alone would return one of
    // them and not throw.
    const FakeScheme ascii(none), base256(none), c40(none), text(none), x12(none);
    try {
        SchemeSelector{}.select({ascii, base256, c40, text, x12});
        // Reached only when select returns normally. An exception of another type is not caught
        // here, and GoogleTest reports it as a failure.
        FAIL() << "expected MESSAGE_TOO_BIG";
    } catch (const DataMatrixEncoderException& e) {
        EXPECT_EQ(e.getCode(), DataMatrixEncoderException::MESSAGE_TOO_BIG);
    }
}

} // namespace
} // namespace svx::test
