// SPDX-License-Identifier: Apache-2.0
// Placement through the tables: bit order of a codeword, fixed modules, every size against its
// table, refilling a matrix.
#include "symbol/ModulePlacer.h"

#include "symbol/ModuleMatrix.h"
#include "symbol/PlacementTables.h"
#include "symbol/SymbolAttributes.h"
#include "tests/support/CaseName.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace svx::test {
namespace {

// Checks placement at three depths: single bits of one codeword, whole small symbols drawn as
// strings of 0 and 1, and every square size against its placement table. Each test hands
// ModulePlacer a full sequence, data and error correction together, and reads the result from a
// ModuleBits that place sizes itself. The last tests reuse one matrix, to show that a new
// placement replaces the old one and that a refused placement leaves it alone.
std::vector<std::string> rowsOf(const ModuleBits& m) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < m.rows(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < m.columns(); ++x) {
            row += m.at(y, x) ? '1' : '0';
        }
        rows.push_back(row);
    }
    return rows;
}

// Sized by totalCodewords, because place throws std::length_error for a sequence shorter than the
// symbol needs.
std::vector<std::uint8_t> zeros(std::int32_t sizeIndex) {
    return std::vector<std::uint8_t>(
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex)), 0);
}

struct BitCase {
    const char* name;
    // Counted from the least significant bit, as the test shifts 1 by it: bit 7 gives 128.
    std::int32_t bit;
    std::int32_t row; // symbol module that shows codeword 0's bit
    std::int32_t column;
    friend void PrintTo(const BitCase& c, std::ostream* os) { *os << c.name; }
};

// The 8 x 8 data modules sit inside a border one module wide, so they occupy columns 1 to 8.
// Codeword 0 straddles the left edge: bits 3 and 0 stay in column 1, while the other six wrap
// round to columns 7 and 8.
const BitCase bitCases[] = {
    {"bit7", 7, 3, 7}, {"bit6", 6, 3, 8}, {"bit5", 5, 4, 7}, {"bit4", 4, 4, 8},
    {"bit3", 3, 4, 1}, {"bit2", 2, 5, 7}, {"bit1", 1, 5, 8}, {"bit0", 0, 5, 1},
};

class ModulePlacerBit : public testing::TestWithParam<BitCase> {};

TEST_P(ModulePlacerBit, ShowsALoneBitOfCodeword0AtItsModuleIn10x10) {
    std::vector<std::uint8_t> cw = zeros(0);
    cw[0] = static_cast<std::uint8_t>(1u << GetParam().bit);
    ModuleBits withBit;
    ModuleBits without;
    ModulePlacer{}.place(cw, 0, withBit);
    ModulePlacer{}.place(zeros(0), 0, without);
    for (std::int32_t y = 0; y < 10; ++y) {
        for (std::int32_t x = 0; x < 10; ++x) {
            const bool here = y == GetParam().row && x == GetParam().column;
            // The all-zero symbol supplies the fixed dark modules, so the two symbols may differ
            // only at the module under test.
            EXPECT_EQ(withBit.at(y, x), here || without.at(y, x)) << "(" << y << ", " << x << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Codeword0, ModulePlacerBit, testing::ValuesIn(bitCases), CaseName{});

TEST(ModulePlacer, AllZeroCodewordsLeaveOnlyTheFixedDarkModules) {
    ModuleBits m;
    ModulePlacer{}.place(zeros(1), 1, m);
    // The left column and bottom row are solid, the top row and right column alternate. Twelve
    // codewords fill 96 of the 100 data modules; the four left over in the lower right corner hold
    // a fixed pattern, dark at (9, 9) and (10, 10).
    const std::vector<std::string> expected = {
        "101010101010", "100000000001", "100000000000", "100000000001",
        "100000000000", "100000000001", "100000000000", "100000000001",
        "100000000000", "100000000101", "100000000010", "111111111111",
    };
    EXPECT_EQ(rowsOf(m), expected);
}

TEST(ModulePlacer, AllOnesCodewordsDarkenEveryDataModule) {
    const std::vector<std::uint8_t> cw(
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(0)), 0xFF);
    ModuleBits m;
    ModulePlacer{}.place(cw, 0, m);
    // Eight codewords fill all 64 data modules, so no corner is left over. The zeros that remain
    // are the light modules of the alternating top row and right column.
    const std::vector<std::string> expected = {
        "1010101010", "1111111111", "1111111110", "1111111111", "1111111110",
        "1111111111", "1111111110", "1111111111", "1111111110", "1111111111",
    };
    EXPECT_EQ(rowsOf(m), expected);
}

// Every size, in the bit matrix a generation paints from: each module as its table entry says,
// for codewords of random bits and for two alternating patterns, and the bits past the last
// column 0, as painting needs them.
class ModulePlacerSize : public testing::TestWithParam<std::int32_t> {};

TEST_P(ModulePlacerSize, EachModuleShowsWhatItsTableEntrySays) {
    const std::int32_t sizeIndex = GetParam();
    const auto count = static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex));
    // Seeding with the size index makes a failure repeat with the same codewords.
    std::mt19937 random(static_cast<std::uint32_t>(sizeIndex));
    std::vector<std::vector<std::uint8_t>> sequences(3, std::vector<std::uint8_t>(count));
    for (std::size_t k = 0; k < count; ++k) {
        sequences[0][k] = static_cast<std::uint8_t>(random());
        // The two patterns are complements, so each data module is dark in exactly one of them,
        // and a module stuck at either value is found.
        sequences[1][k] = k % 2 == 0 ? 0x55 : 0xAA;
        sequences[2][k] = k % 2 == 0 ? 0xAA : 0x55;
    }
    const std::span<const PlacementEntry> table = PlacementTables::forSize(sizeIndex);
    for (const std::vector<std::uint8_t>& codewords : sequences) {
        ModuleBits modules;
        ModulePlacer{}.place(codewords, sizeIndex, modules);
        // Fatal, because the matrix's own dimensions are used below to index the table.
        ASSERT_EQ(modules.rows(), SymbolAttributes::rows(sizeIndex));
        ASSERT_EQ(modules.columns(), SymbolAttributes::columns(sizeIndex));
        std::int32_t wrong = 0;
        for (std::int32_t i = 0; i < modules.rows(); ++i) {
            for (std::int32_t j = 0; j < modules.columns(); ++j) {
                // The table runs row by row over the whole symbol, border included: with 10
                // columns, module (3, 7) is entry 37.
                const PlacementEntry entry =
                    table[static_cast<std::size_t>(i * modules.columns() + j)];
                // A codeword index of 0 or more names the codeword and bit to show. A negative one
                // marks a fixed module, dark for alwaysDark and light otherwise.
                const bool dark =
                    entry.codeword >= 0
                        ? (codewords[static_cast<std::size_t>(entry.codeword)] >> entry.bit) & 1
                        : entry.codeword == PlacementEntry::alwaysDark;
                // The count rises only on a mismatch, and just the first five are reported one by
                // one; the check after the loops catches the total.
                if (modules.at(i, j) != dark && ++wrong <= 5) {
                    ADD_FAILURE() << "module (" << i << ", " << j << ")";
                }
            }
            const std::size_t used = static_cast<std::size_t>(modules.columns()) %
                                     static_cast<std::size_t>(ModuleBits::wordBits);
            // With no remainder the last word is full and has no padding to test.
            if (used != 0) {
                const ModuleBits::Word last = modules.row(i)[modules.wordsPerRow() - 1];
                // Columns fill a word from its most significant bit, so shifting out the used bits
                // leaves only the padding, which must be zero.
                EXPECT_EQ(last << used, ModuleBits::Word{0}) << "row " << i;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Range leaves out its end, so the last index tested is squareSizeCount - 1.
INSTANTIATE_TEST_SUITE_P(EverySize, ModulePlacerSize,
                         testing::Range(0, SymbolAttributes::squareSizeCount));

TEST(ModulePlacer, RefillingAMatrixReplacesItsSize) {
    ModuleBits m;
    EXPECT_EQ(m.rows(), 0);
    EXPECT_EQ(m.columns(), 0);
    // Going from the largest square to a small one would expose rows or columns kept from the
    // earlier fill.
    ModulePlacer{}.place(zeros(23), 23, m);
    EXPECT_EQ(m.rows(), 144);
    ModulePlacer{}.place(zeros(1), 1, m);
    EXPECT_EQ(m.rows(), 12);
    EXPECT_EQ(m.columns(), 12);
    EXPECT_EQ(rowsOf(m).back(), "111111111111");
}

// The byte matrix the tests' readers take starts empty, and each reset replaces its array and
// counts.
TEST(ModuleMatrix, StartsEmptyAndResetReplacesArrayAndCounts) {
    ModuleMatrix m;
    EXPECT_EQ(m.rows, 0);
    EXPECT_EQ(m.columns, 0);
    EXPECT_EQ(m.modules, nullptr);
    m.reset(144, 144);
    EXPECT_EQ(m.rows, 144);
    m.reset(12, 12);
    EXPECT_EQ(m.rows, 12);
    EXPECT_EQ(m.columns, 12);
    ASSERT_NE(m.modules, nullptr);
    // Reads the last module of the new array, which reset must have cleared.
    EXPECT_EQ(m.at(11, 11), 0);
}

TEST(ModulePlacer, RejectsASequenceShorterThanTheSymbolOrAnUnknownSizeUntouched) {
    ModuleBits m;
    // Gives the matrix a known size first, so that the final check can tell whether a refused call
    // touched it.
    ModulePlacer{}.place(zeros(1), 1, m);
    std::vector<std::uint8_t> tooShort = zeros(5);
    // One codeword short is the nearest miss.
    tooShort.pop_back();
    EXPECT_THROW(ModulePlacer{}.place(tooShort, 5, m), std::length_error);
    // Index 23 is the largest square, so 24 is the first one placement must refuse.
    EXPECT_THROW(ModulePlacer{}.place(zeros(0), 24, m), std::out_of_range);
    EXPECT_THROW(ModulePlacer{}.place(zeros(0), -1, m), std::out_of_range);
    EXPECT_EQ(m.rows(), 12);
}

} // namespace
} // namespace svx::test
