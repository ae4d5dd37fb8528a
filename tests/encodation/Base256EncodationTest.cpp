// Base 256 encodation: the randomised field, its one- and two-codeword lengths, the limits.
#include "encodation/Base256Encodation.h"

#include "symbol/SymbolAttributes.h"
#include "tests/encodation/SchemeCaseSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

class Base256EncodationGolden : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(Base256EncodationGolden, ProducesTheExpectedPaddedCodewords) {
    Base256Encodation scheme;
    expectOutcome(scheme, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, Base256EncodationGolden, ::testing::Values(
    SchemeCase{"oneLetterFillsTenByTen", bytes("A"), "231 45 2", 0},
    SchemeCase{"byte0", {0}, "231 45 193", 0},
    SchemeCase{"byte255WrapsModulo256", {255}, "231 45 192", 0},
    SchemeCase{"twoLettersThenPad", bytes("AB"), "231 46 2 153 129", 1},
    SchemeCase{"empty", {}, nullptr, -1}),
    CaseName{});
// clang-format on

struct FieldCase {
    const char* name;
    std::size_t length;
    const char* head;          // latch and length codewords
    std::size_t dataCodewords; // before padding
    std::int32_t sizeIndex;
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class Base256EncodationLengths : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Base256EncodationLengths, WritesTheLengthFieldAndPadsAfterTheLastByte) {
    const FieldCase& c = GetParam();
    Base256Encodation scheme;
    scheme.encode(repeated(c.length, 'x'));
    ASSERT_TRUE(scheme.isEncoded());
    EXPECT_EQ(scheme.getSizeIndex(), c.sizeIndex);
    CodewordStream out;
    scheme.copyCodewords(out);
    const CodewordStream head = codewords(c.head);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(SymbolAttributes::dataCodewords(c.sizeIndex)));
    EXPECT_EQ(toString(CodewordStream(out.begin(), out.begin() + head.size())), c.head);
    if (c.dataCodewords < out.size()) {
        EXPECT_EQ(out[c.dataCodewords], 129) << "first pad codeword";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boundaries, Base256EncodationLengths, ::testing::Values(
    FieldCase{"longestOneCodewordLength249", 249, "231 37", 251, 15},
    FieldCase{"shortestTwoCodewordLength250", 250, "231 38 193", 253, 15},
    FieldCase{"longest1555FillsTheLargestSymbol", 1555, "231 43 248", 1558, 23}),
    CaseName{});
// clang-format on

TEST(Base256Encodation, DeclinesAMessageBeyondTheLargestSymbolKeepingOnlyTheLatch) {
    Base256Encodation scheme;
    scheme.encode(repeated(1556, 'x'));
    EXPECT_FALSE(scheme.isEncoded());
    EXPECT_EQ(scheme.getSizeIndex(), -1);
    CodewordStream out;
    scheme.copyCodewords(out);
    EXPECT_EQ(toString(out), "231");
}

TEST(Base256Encodation, RandomisesEveryByteByItsPosition) {
    // A byte b at position P becomes b + 149 * P mod 255 + 1, modulo 256; the message of
    // zeros therefore shows the addends themselves.
    Base256Encodation scheme;
    scheme.encode(repeated(4, 0));
    CodewordStream out;
    scheme.copyCodewords(out);
    EXPECT_EQ(toString(out), "231 48 193 87 236 130 129 56");
}

TEST(Base256Encodation, StartsAfreshOnEachMessage) {
    Base256Encodation scheme;
    scheme.encode(repeated(1000, 'x'));
    scheme.encode(bytes("A"));
    ASSERT_TRUE(scheme.isEncoded());
    CodewordStream out;
    scheme.copyCodewords(out);
    EXPECT_EQ(toString(out), "231 45 2");
}

} // namespace
} // namespace svx::test
