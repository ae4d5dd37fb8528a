// The shared triplet encode: long leftover runs, and the early refusal of messages that
// cannot fit, which must agree with encoding them in full.
#include "encodation/TripletPacker.h"

#include "tests/encodation/CodewordTestSupport.h"

#include <gtest/gtest.h>

namespace svx::test {
namespace {

struct PackCase {
    const char* name;
    std::vector<std::uint8_t> message;
    const char* head;       // first codewords; nullptr: declined
    std::int32_t sizeIndex; // when encoded
    int lastCodeword;
    friend void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }
};

class TripletPackerNearTheLimit : public ::testing::TestWithParam<PackCase> {};

TEST_P(TripletPackerNearTheLimit, DecidesAsAFullEncodeWould) {
    const PackCase& c = GetParam();
    CodewordStream stream;
    std::int32_t sizeIndex = -1;
    const bool encoded =
        TripletPacker{}.encode(c.message, TripletCharset::c40(), stream, sizeIndex);
    ASSERT_EQ(encoded, c.head != nullptr);
    if (!encoded) {
        return;
    }
    EXPECT_EQ(sizeIndex, c.sizeIndex);
    ASSERT_EQ(stream.size(), 1558u);
    const CodewordStream head = codewords(c.head);
    EXPECT_EQ(toString(CodewordStream(stream.begin(), stream.begin() + head.size())), c.head);
    EXPECT_EQ(stream.back(), c.lastCodeword);
}

// Byte 193 (A + 128) costs three values packed and two codewords in ASCII, so it never
// changes which characters stay packed: after AAAA every one of them is left over.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, TripletPackerNearTheLimit, ::testing::Values(
    PackCase{"packedUpperShiftsThenLastCodewordAscii",
             concat({bytes("AAA"), repeated(777, 193), bytes("A")}), "230 89 191 10 255", 23, 66},
    PackCase{"oneUpperShiftMoreIsTooMany",
             concat({bytes("AAA"), repeated(778, 193), bytes("A")}), nullptr, -1, 0},
    PackCase{"longLeftoverRunInAscii",
             concat({bytes("AAAA"), repeated(776, 193)}), "230 89 191 254 66 235 66", 23, 129},
    PackCase{"longLeftoverRunOneTooMany",
             concat({bytes("AAAA"), repeated(777, 193)}), nullptr, -1, 0}),
    CaseName{});
// clang-format on

TEST(TripletPacker, DeclinesAHugeMessageInEverySchemeWithoutWriting) {
    const std::vector<std::uint8_t> huge(10'000'000, 'A');
    for (const TripletCharset* charset :
         {&TripletCharset::c40(), &TripletCharset::text(), &TripletCharset::x12()}) {
        CodewordStream stream;
        std::int32_t sizeIndex = -1;
        EXPECT_FALSE(TripletPacker{}.encode(huge, *charset, stream, sizeIndex));
        EXPECT_TRUE(stream.empty());
    }
}

TEST(TripletPacker, DeclinesOnceTheCheapestCostPassesTheLargestSymbol) {
    // 1000 bytes of four values each cost at least 2000 codewords, far below 2336 bytes.
    const std::vector<std::uint8_t> message(1000, 161);
    CodewordStream stream;
    std::int32_t sizeIndex = -1;
    EXPECT_FALSE(TripletPacker{}.encode(message, TripletCharset::c40(), stream, sizeIndex));
    EXPECT_EQ(sizeIndex, -1);
}

} // namespace
} // namespace svx::test
