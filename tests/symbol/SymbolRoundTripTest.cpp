// SPDX-License-Identifier: Apache-2.0
// Rendered symbols decoded by independent readers give back exactly the message, in the size
// that the codeword count selects. The symbols are built from ASCII codewords, so that
// construction is checked apart from scheme selection.
#include "encodation/AsciiEncodation.h"
#include "symbol/DataMatrixEncoderException.h"
#include "symbol/SymbolAttributes.h"
#include "tests/support/CaseName.h"
#include "tests/support/Decoders.h"
#include "tests/support/SymbolPipeline.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace svx::test {
namespace {

enum class Content { Printable, Letters, Digits, AnyByte };

// Aggregate initialisation fills the fields in declaration order, so makeCases() depends on name
// coming first. The struct doesn't own the text behind name.
struct RoundTripCase {
    const char* name;
    Content content;
    std::int32_t length;
    bool useDmtx; // libdmtx instead of zxing-cpp
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

// Messages from a fixed seed; the raw mt19937 sequence is the same on every platform.
std::vector<std::uint8_t> makeMessage(Content content, std::int32_t length, std::uint32_t seed) {
    // The values are reduced with % and not with a standard distribution, whose results may differ
    // between library implementations. Length 0 gives an empty message.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> m(static_cast<std::size_t>(length));
    for (auto& b : m) {
        switch (content) {
        case Content::Printable:
            // 95 values starting at 32 cover 32 to 126, the printable ASCII range, which includes
            // digits that can form pairs.
            b = static_cast<std::uint8_t>(32 + random() % 95);
            break;
        case Content::Letters:
            b = static_cast<std::uint8_t>('A' + random() % 26);
            break;
        case Content::Digits:
            b = static_cast<std::uint8_t>('0' + random() % 10);
            break;
        case Content::AnyByte:
            b = static_cast<std::uint8_t>(random() % 256);
            break;
        }
    }
    return m;
}

// ASCII codewords by counting: a digit pair is one, a byte above 127 two, anything else one.
std::int32_t asciiCodewordCount(const std::vector<std::uint8_t>& m) {
    std::int32_t count = 0;
    for (std::size_t k = 0; k < m.size(); ++k) {
        const auto isDigit = [](std::uint8_t b) { return b >= '0' && b <= '9'; };
        // Pairs are taken greedily from the left: "123" is the pair 12 and a single 3, so two
        // codewords. The bound check comes first so that m[k + 1] is never read past the end.
        if (k + 1 < m.size() && isDigit(m[k]) && isDigit(m[k + 1])) {
            // Steps over the second digit of the pair; the loop's own increment then moves past
            // the pair.
            ++k;
            count += 1;
        } else {
            count += m[k] > 127 ? 2 : 1;
        }
    }
    return count;
}

std::vector<RoundTripCase> makeCases() {
    // Names must outlive the cases.
    static std::vector<std::string> names;
    std::vector<RoundTripCase> cases;
    const auto add = [&](std::string name, Content content, std::int32_t length, bool dmtx) {
        names.push_back(std::move(name));
        // The name stays null for now, because a later push_back can reallocate names and leave
        // earlier c_str() pointers dangling.
        cases.push_back({nullptr, content, length, dmtx});
    };
    // Printable text that fills each square size up to 132 x 132 exactly.
    for (std::int32_t i = 0; i < SymbolAttributes::largestSquare; ++i) {
        add("printableFills" + std::to_string(SymbolAttributes::rows(i)), Content::Printable,
            SymbolAttributes::dataCodewords(i), false);
    }
    add("empty", Content::Printable, 0, false);
    add("oneDigit", Content::Digits, 1, false);
    // Seven digits are three pairs and a single, eight are four pairs, so both need four
    // codewords.
    add("digits7", Content::Digits, 7, false);
    add("digits8", Content::Digits, 8, false);
    add("digits601", Content::Digits, 601, false);
    add("digits1000", Content::Digits, 1000, false);
    add("anyBytes50", Content::AnyByte, 50, false);
    add("anyBytes400", Content::AnyByte, 400, false);
    add("anyBytes700", Content::AnyByte, 700, false);
    add("printable1", Content::Printable, 1, false);
    add("printable205", Content::Printable, 205, false);
    // 144 x 144, which only libdmtx reads in the standard interleave.
    add("printableFills144", Content::Printable, 1558, true);
    // 3116 digits are 1558 pairs. The odd case below reaches the same 1558 codewords with 1557
    // pairs and one single digit.
    add("digitsMaximum3116", Content::Digits, 3116, true);
    add("digitsOdd3115", Content::Digits, 3115, true);
    add("printableSmall", Content::Printable, 20, true);
    // names has stopped growing, so the pointers stay valid. The shared index works only while
    // makeCases() runs once, since a second call would append to the same static vector.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        cases[k].name = names[k].c_str();
    }
    return cases;
}

const std::vector<RoundTripCase> roundTripCases = makeCases();

class SymbolRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SymbolRoundTrip, ReaderReturnsTheMessageInTheSelectedSize) {
    const RoundTripCase& c = GetParam();
    const std::vector<std::uint8_t> message =
        makeMessage(c.content, c.length, 2026u + static_cast<std::uint32_t>(c.length));
    const std::int32_t expectedSize = SymbolAttributes::sizeForCount(asciiCodewordCount(message));
    ASSERT_GE(expectedSize, 0);

    AsciiEncodation ascii;
    ascii.encode(message);
    ASSERT_TRUE(ascii.isEncoded());

    const int scale = c.useDmtx ? 2 : 3;
    const RenderedSymbol symbol = renderCodewords(ascii.codewords(), ascii.getSizeIndex(), scale);
    const std::int32_t side = SymbolAttributes::rows(expectedSize);
    EXPECT_EQ(symbol.sizeIndex, expectedSize);
    EXPECT_EQ(symbol.side, side);
    EXPECT_EQ(symbol.image.width, (side + 2) * scale);
    EXPECT_EQ(symbol.image.height, (side + 2) * scale);

    const auto decoded = c.useDmtx ? decodeWithDmtx(symbol.image) : decodeWithZxing(symbol.image);
    ASSERT_TRUE(decoded.has_value()) << "no symbol found";
    EXPECT_EQ(decoded->bytes, message);
    if (c.useDmtx) {
        EXPECT_EQ(decoded->rows, side);
        EXPECT_EQ(decoded->columns, side);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, SymbolRoundTrip, testing::ValuesIn(roundTripCases), CaseName{});

struct TooBigCase {
    const char* name;
    Content content;
    std::int32_t length;
    friend void PrintTo(const TooBigCase& c, std::ostream* os) { *os << c.name; }
};

// The limit is 1558 codewords. 3117 digits need 1558 pairs plus a single, 1559 in all, just one
// too many. 3200 letters exceed it even at three letters per two codewords.
const TooBigCase tooBigCases[] = {
    {"letters3200", Content::Letters, 3200},
    {"digits3117", Content::Digits, 3117},
    {"anyBytes5000", Content::AnyByte, 5000},
};

// Messages that no encodation scheme fits into 144 x 144.
class SymbolRoundTripTooBig : public testing::TestWithParam<TooBigCase> {};

TEST_P(SymbolRoundTripTooBig, ThrowsMessageTooBig) {
    const TooBigCase& c = GetParam();
    const std::vector<std::uint8_t> message = makeMessage(c.content, c.length, 99);
    try {
        (void)renderMessage(message);
        // Reached only if nothing was thrown. An exception of another type isn't caught here, and
        // GoogleTest reports it as a failure.
        FAIL() << "expected MESSAGE_TOO_BIG";
    } catch (const DataMatrixEncoderException& e) {
        EXPECT_EQ(e.getCode(), DataMatrixEncoderException::MESSAGE_TOO_BIG);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, SymbolRoundTripTooBig, testing::ValuesIn(tooBigCases),
                         CaseName{});

} // namespace
} // namespace svx::test
