// SPDX-License-Identifier: Apache-2.0
// Bounded encoding: a scheme given a size to beat stops when it cannot, and scheme selection,
// which bounds each scheme by the ones before it, picks what running every scheme in full picks.
#include "encodation/AsciiEncodation.h"
#include "encodation/Base256Encodation.h"
#include "encodation/C40Encodation.h"
#include "encodation/DataMatrixEncoder.h"
#include "encodation/SchemeSelector.h"
#include "encodation/TextEncodation.h"
#include "encodation/X12Encodation.h"
#include "symbol/DataMatrixEncoderException.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace svx::test {
namespace {

using SchemeFactory = std::function<std::unique_ptr<EncodationScheme>()>;

template <class Scheme>
SchemeFactory make() {
    return [] { return std::make_unique<Scheme>(); };
}

struct BoundCase {
    const char* name;
    SchemeFactory scheme;
    std::vector<std::uint8_t> message;
    std::int32_t sizeIndex; // unbounded
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

class SchemeBound : public ::testing::TestWithParam<BoundCase> {};

// At its own size the scheme declines; one size up it encodes exactly as unbounded.
TEST_P(SchemeBound, DeclinesAtItsOwnSizeAndEncodesAsUnboundedAbove) {
    const BoundCase& c = GetParam();
    const auto unbounded = c.scheme();
    unbounded->encode(c.message);
    ASSERT_TRUE(unbounded->isEncoded());
    ASSERT_EQ(unbounded->getSizeIndex(), c.sizeIndex);

    const auto atItsSize = c.scheme();
    atItsSize->limitTo(c.sizeIndex);
    atItsSize->encode(c.message);
    EXPECT_FALSE(atItsSize->isEncoded());

    const auto above = c.scheme();
    above->limitTo(c.sizeIndex + 1);
    above->encode(c.message);
    ASSERT_TRUE(above->isEncoded());
    EXPECT_EQ(above->getSizeIndex(), c.sizeIndex);
    EXPECT_EQ(toString(above->codewords()), toString(unbounded->codewords()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Schemes, SchemeBound, ::testing::Values(
    BoundCase{"base256", make<Base256Encodation>(), repeated(40, 0xE9), 8},
    BoundCase{"c40", make<C40Encodation>(), bytes("ABCDEFGHIJKLMNOPQRSTUVWX"), 4},
    BoundCase{"c40EndingInAscii", make<C40Encodation>(), bytes("ABCDEFGHIJKLMNOPQRSTUVWXY"), 4},
    BoundCase{"text", make<TextEncodation>(), bytes("abcdefghijklmnopqrstuvwx"), 4},
    BoundCase{"x12", make<X12Encodation>(), bytes("AB\rCD\rEF\rGH\rIJ\rKL\rMN\rOP\r"), 4},
    BoundCase{"c40Largest", make<C40Encodation>(), repeated(2335, 'Q'), 23}),
    CaseName{});
// clang-format on

TEST(SchemeBound, SizeZeroDeclinesEveryMessageAndAsciiIgnoresBounds) {
    C40Encodation c40;
    c40.limitTo(0);
    c40.encode(bytes("ABC"));
    EXPECT_FALSE(c40.isEncoded());
    AsciiEncodation ascii;
    ascii.limitTo(0);
    ascii.encode(bytes("ABC"));
    EXPECT_TRUE(ascii.isEncoded());
}

// What selection gives when every scheme runs to the end: the reference for the bounded one.
struct Selection {
    std::optional<std::string> codewords; // none: MESSAGE_TOO_BIG
    std::int32_t sizeIndex = -1;
};

Selection fullSelection(const std::vector<std::uint8_t>& message) {
    AsciiEncodation ascii;
    Base256Encodation base256;
    C40Encodation c40;
    TextEncodation text;
    X12Encodation x12;
    for (EncodationScheme* scheme :
         std::initializer_list<EncodationScheme*>{&ascii, &base256, &c40, &text, &x12}) {
        scheme->encode(message);
    }
    try {
        const EncodationScheme& pick = SchemeSelector{}.select({ascii, base256, c40, text, x12});
        return {toString(pick.codewords()), pick.getSizeIndex()};
    } catch (const DataMatrixEncoderException&) {
        return {};
    }
}

Selection boundedSelection(const std::vector<std::uint8_t>& message) {
    CodewordBuffer out;
    std::int32_t sizeIndex = -1;
    try {
        DataMatrixEncoder{}.encode(message, out, sizeIndex);
        return {toString(out.view()), sizeIndex};
    } catch (const DataMatrixEncoderException&) {
        return {};
    }
}

// Messages where the schemes come close: ties between every pair, each scheme winning, and
// lengths on both sides of symbol capacities, from a seeded generator over small alphabets.
std::vector<std::vector<std::uint8_t>> closeMessages() {
    std::vector<std::vector<std::uint8_t>> messages = {
        {},
        bytes("A"),
        bytes("ABC"),
        bytes("ABCDEFGHIJKLMNOPQRSTUVWX"),
        bytes("abcdefghijklmnopqrstuvwx"),
        bytes("AB\rCD\rEF\rGH\rIJ\rKL\rMN\rOP\r"),
        repeated(1555, 0xE9),
        repeated(2335, 'Q'),
        repeated(3116, '7'),
        repeated(5000, 0xB7),
    };
    // Digits between spaces, which ASCII cannot pair, tie C40 with Text.
    const std::vector<std::string> alphabets = {"0123456789",
                                                "1 2 3 4 5 ",
                                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
                                                "abcdefghijklmnopqrstuvwxyz ",
                                                "AB\r*> 019",
                                                "aB1 \xE9\x80",
                                                std::string("\x00\x7F\xFF\x10", 4)};
    std::mt19937 random(20261225);
    for (const std::string& alphabet : alphabets) {
        for (std::size_t length = 0; length < 200; length += 1 + length / 8) {
            std::vector<std::uint8_t> message(length);
            for (std::uint8_t& b : message) {
                b = static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
            }
            messages.push_back(std::move(message));
        }
    }
    return messages;
}

TEST(SchemeBound, SelectionPicksWhatRunningEverySchemeInFullPicks) {
    for (const std::vector<std::uint8_t>& message : closeMessages()) {
        const Selection expected = fullSelection(message);
        const Selection actual = boundedSelection(message);
        EXPECT_EQ(actual.codewords, expected.codewords) << message.size() << " bytes";
        EXPECT_EQ(actual.sizeIndex, expected.sizeIndex) << message.size() << " bytes";
    }
}

} // namespace
} // namespace svx::test
