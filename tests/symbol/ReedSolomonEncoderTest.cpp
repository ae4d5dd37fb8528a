// SPDX-License-Identifier: Apache-2.0
// Error correction: golden sequences, every size against long division, and the interleave
// positions.
#include "symbol/ReedSolomonEncoder.h"

#include "symbol/GeneratorPolynomials.h"
#include "symbol/SymbolAttributes.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseName.h"
#include "tests/symbol/FieldReference.h"

#include <gtest/gtest.h>
#include <random>
#include <span>
#include <stdexcept>

namespace svx::test {
namespace {

// Checks the error correction codewords the encoder appends behind the data. Literal sequences fix
// the arithmetic for the smallest symbol, and a sweep over the sizes compares each block with a
// separate long division. A third group sets a single data codeword to show which block it belongs
// to and where that block's result lands. In all of them the sequence holds exactly the data
// codewords on entry and grows in place.
struct GoldenCase {
    const char* name;
    std::int32_t sizeIndex;
    const char* data;
    const char* expected;
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

// Size 0 takes three data codewords and gains five, with the remainder's highest power first.
const GoldenCase goldenCases[] = {
    {"digits123456In10x10", 0, "142 164 186", "142 164 186 114 25 5 88 102"},
    // All zero data: every feedback is 0 and the register only shifts.
    {"zeroDataGivesZeroEcc", 0, "0 0 0", "0 0 0 0 0 0 0 0"},
    // A lone 1 as the last data codeword leaves x^n mod g(x): the generator's own coefficients.
    {"lastCodewordOneGivesTheGenerator", 0, "0 0 1", "0 0 1 62 111 15 48 228"},
};

class ReedSolomonGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(ReedSolomonGolden, AppendsTheExpectedCodewords) {
    SymbolCodewords cw;
    cw.assign(codewords(GetParam().data));
    ReedSolomonEncoder{}.appendErrorCorrection(cw, GetParam().sizeIndex);
    EXPECT_EQ(toString(cw.view()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ReedSolomonGolden, testing::ValuesIn(goldenCases), CaseName{});

// Block b's data codewords by the definition of the interleave.
std::vector<std::uint8_t> blockData(std::span<const std::uint8_t> cw, std::int32_t sizeIndex,
                                    std::int32_t b) {
    const std::int32_t blocks = SymbolAttributes::blocks(sizeIndex);
    std::vector<std::uint8_t> out;
    for (std::int32_t p = b; p < SymbolAttributes::dataCodewords(sizeIndex); p += blocks) {
        out.push_back(cw[static_cast<std::size_t>(p)]);
    }
    return out;
}

class ReedSolomonEverySize : public testing::TestWithParam<std::int32_t> {};

TEST_P(ReedSolomonEverySize, MatchesLongDivisionInEveryBlock) {
    const std::int32_t sizeIndex = GetParam();
    const std::int32_t data = SymbolAttributes::dataCodewords(sizeIndex);
    const std::int32_t blocks = SymbolAttributes::blocks(sizeIndex);
    const std::int32_t n = SymbolAttributes::eccCodewords(sizeIndex) / blocks;
    const GeneratorPolynomial& g = GeneratorPolynomials::forLength(n);
    const std::vector<std::uint8_t> gen(g.coefficients.begin(), g.coefficients.begin() + n);

    std::mt19937 random(static_cast<std::uint32_t>(1234 + sizeIndex));
    CodewordStream original(static_cast<std::size_t>(data));
    for (auto& c : original) {
        c = static_cast<std::uint8_t>(random() % 256);
    }
    SymbolCodewords cw;
    cw.assign(original);
    ReedSolomonEncoder{}.appendErrorCorrection(cw, sizeIndex);

    ASSERT_EQ(cw.size(), static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex)));
    EXPECT_TRUE(std::equal(original.begin(), original.end(), cw.begin())) << "data moved";
    for (std::int32_t b = 0; b < blocks; ++b) {
        const std::vector<std::uint8_t> expected =
            slowRemainder(blockData(cw.view(), sizeIndex, b), gen);
        for (std::int32_t t = 0; t < n; ++t) {
            ASSERT_EQ(cw[static_cast<std::size_t>(data + b + t * blocks)],
                      expected[static_cast<std::size_t>(t)])
                << "block " << b << ", t = " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReedSolomonEverySize,
                         testing::Range(0, SymbolAttributes::squareSizeCount));

// One non-zero data codeword at a position: only its block's error correction changes, and a
// block's last data codeword of 1 leaves exactly the generator's coefficients there.
struct InterleaveCase {
    const char* name;
    std::int32_t sizeIndex;
    std::int32_t position; // of the lone data codeword 1, the last one of its block
    std::int32_t block;
    friend void PrintTo(const InterleaveCase& c, std::ostream* os) { *os << c.name; }
};

// size144 has 1558 data codewords in 10 blocks, so blocks 0 to 7 hold 156 and blocks 8 and 9 only
// 155. That is why block 8 ends at 1548, before block 0 does at 1550.
const InterleaveCase interleaveCases[] = {
    {"size52Block0", 14, 202, 0},   {"size52Block1", 14, 203, 1},   {"size144Block0", 23, 1550, 0},
    {"size144Block7", 23, 1557, 7}, {"size144Block8", 23, 1548, 8}, {"size144Block9", 23, 1549, 9},
    {"size72Block3", 16, 367, 3},
};

class ReedSolomonInterleave : public testing::TestWithParam<InterleaveCase> {};

TEST_P(ReedSolomonInterleave, PlacesTheBlocksEccAtDataPlusBlockPlusTTimesBlocks) {
    const InterleaveCase& c = GetParam();
    const std::int32_t data = SymbolAttributes::dataCodewords(c.sizeIndex);
    const std::int32_t blocks = SymbolAttributes::blocks(c.sizeIndex);
    const std::int32_t n = SymbolAttributes::eccCodewords(c.sizeIndex) / blocks;
    const GeneratorPolynomial& g = GeneratorPolynomials::forLength(n);

    CodewordStream dataCodewords(static_cast<std::size_t>(data), 0);
    dataCodewords[static_cast<std::size_t>(c.position)] = 1;
    SymbolCodewords cw;
    cw.assign(dataCodewords);
    ReedSolomonEncoder{}.appendErrorCorrection(cw, c.sizeIndex);

    for (std::int32_t b = 0; b < blocks; ++b) {
        for (std::int32_t t = 0; t < n; ++t) {
            const std::uint8_t expected =
                b == c.block ? g.coefficients[static_cast<std::size_t>(t)] : 0;
            ASSERT_EQ(cw[static_cast<std::size_t>(data + b + t * blocks)], expected)
                << "block " << b << ", t = " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, ReedSolomonInterleave, testing::ValuesIn(interleaveCases),
                         CaseName{});

TEST(ReedSolomonEncoder, RejectsASequenceOfAnotherLengthOrAnUnknownSizeUntouched) {
    const ReedSolomonEncoder rs;
    SymbolCodewords cw;
    cw.assign(codewords("1 2"));
    EXPECT_THROW(rs.appendErrorCorrection(cw, 0), std::length_error);
    EXPECT_EQ(toString(cw.view()), "1 2");
    cw.assign(codewords("1 2 3 4"));
    EXPECT_THROW(rs.appendErrorCorrection(cw, 0), std::length_error);
    cw.assign(codewords("1 2 3"));
    EXPECT_THROW(rs.appendErrorCorrection(cw, 24), std::out_of_range);
    EXPECT_THROW(rs.appendErrorCorrection(cw, -1), std::out_of_range);
    EXPECT_EQ(toString(cw.view()), "1 2 3");
}

} // namespace
} // namespace svx::test
