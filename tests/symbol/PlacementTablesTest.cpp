// SPDX-License-Identifier: Apache-2.0
// The placement tables: invariants of every size, the 10 x 10 bit positions, fixed patterns.
#include "symbol/PlacementTables.h"

#include "symbol/SymbolAttributes.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace svx::test {
namespace {

// Checks the placement tables directly, without placing any codewords. One group of tests runs
// over the sizes and checks what must hold in each: the entry count, each codeword bit shown once,
// and the border pattern. Another compares chosen sizes with literal positions and patterns, which
// would catch a table that is consistent but wrong. Both reach a table through forSize and treat
// it as a square, using the row count as the side.
std::int32_t sideOf(std::int32_t sizeIndex) {
    return SymbolAttributes::rows(sizeIndex);
}

// Tables are stored row by row, so module (3, 7) of the 10 x 10 symbol is entry 3 * 10 + 7 = 37.
// The span's index operator is not required to check bounds, so row and column must stay below the
// side.
PlacementEntry entryAt(std::int32_t sizeIndex, std::int32_t row, std::int32_t column) {
    return PlacementTables::forSize(
        sizeIndex)[static_cast<std::size_t>(row * sideOf(sizeIndex) + column)];
}

// The fixed modules of a table as rows of '1' (dark), '0' (light) and '.' (codeword bit).
std::vector<std::string> fixedPattern(std::int32_t sizeIndex) {
    const std::int32_t side = sideOf(sizeIndex);
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < side; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < side; ++x) {
            const std::int16_t cw = entryAt(sizeIndex, y, x).codeword;
            // Only the two known markers become '1' or '0'. Any other value, even an unknown
            // negative one, shows as '.', so the patterns rely on the test that admits no other
            // negative codeword.
            row += cw == PlacementEntry::alwaysDark    ? '1'
                   : cw == PlacementEntry::alwaysLight ? '0'
                                                       : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PlacementTables, HoldAllEntriesOfTheTwentyFourSizes) {
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < SymbolAttributes::squareSizeCount; ++i) {
        EXPECT_EQ(PlacementTables::forSize(i).size(),
                  static_cast<std::size_t>(sideOf(i) * sideOf(i)));
        total += static_cast<std::int32_t>(PlacementTables::forSize(i).size());
    }
    // The sum of the squared sides, from 10 * 10 = 100 up to 144 * 144 = 20736. The literal keeps
    // the totalEntries constant from being checked only against the tables it describes.
    EXPECT_EQ(total, 110036);
    EXPECT_EQ(total, PlacementTables::totalEntries);
}

class PlacementTableOfSize : public testing::TestWithParam<std::int32_t> {};

// That every table shows each bit of its codewords in exactly one module, and only fixed
// modules besides, is proven where the tables are made (a static_assert in PlacementTables.cpp).

TEST_P(PlacementTableOfSize, HasFinderAndClockEdgesAroundTheSymbol) {
    const std::int32_t sizeIndex = GetParam();
    const std::int32_t side = sideOf(sizeIndex);
    const std::vector<std::string> pattern = fixedPattern(sizeIndex);
    for (std::int32_t k = 0; k < side; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(pattern[i][0], '1') << "left column, row " << k;
        EXPECT_EQ(pattern[static_cast<std::size_t>(side - 1)][i], '1')
            << "bottom row, column " << k;
        // The side is even in every size, so the edges agree where they meet: the top right module
        // is light by both the top and the right rule, and the bottom right one is dark by both
        // the bottom and the right rule.
        EXPECT_EQ(pattern[0][i], k % 2 == 0 ? '1' : '0') << "top row, column " << k;
        EXPECT_EQ(pattern[i][static_cast<std::size_t>(side - 1)], k % 2 == 1 ? '1' : '0')
            << "right column, row " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlacementTableOfSize,
                         testing::Range(0, SymbolAttributes::squareSizeCount));

TEST(PlacementTables, Size10x10PlacesCodeword0InTheStandardShapeBitOrder) {
    // The standard shape anchored at mapping (4, 0), wrapped to the right edge; bit 7 first.
    // Symbol positions are the mapping positions plus one for the border.
    const std::int32_t expected[8][2] = {{3, 7}, {3, 8}, {4, 7}, {4, 8},
                                         {4, 1}, {5, 7}, {5, 8}, {5, 1}};
    // The list runs from bit 7 down, so entry k belongs to bit 7 - k: k = 4 is bit 3 at (4, 1), on
    // the far side of the symbol from bit 4 at (4, 8).
    for (std::int32_t k = 0; k < 8; ++k) {
        const PlacementEntry e = entryAt(0, expected[k][0], expected[k][1]);
        EXPECT_EQ(e.codeword, 0) << "bit " << 7 - k;
        EXPECT_EQ(e.bit, 7 - k) << "at (" << expected[k][0] << ", " << expected[k][1] << ")";
    }
}

TEST(PlacementTables, Size10x10FixedPattern) {
    const std::vector<std::string> expected = {
        "1010101010", "1........1", "1........0", "1........1", "1........0",
        "1........1", "1........0", "1........1", "1........0", "1111111111",
    };
    EXPECT_EQ(fixedPattern(0), expected);
}

TEST(PlacementTables, Size32x32FixedPatternHasAlignmentBetweenFourRegions) {
    const std::string top = "10101010101010101010101010101010";
    const std::string oddRow = "1..............11..............1";
    const std::string evenRow = "1..............01..............0";
    const std::string solid(32, '1');
    std::vector<std::string> expected;
    // Each region is 16 rows high: the alternating top row, 14 data rows and a solid bottom row.
    // Columns 15 and 16 are the right edge of one region and the left edge of the next. As 16 is
    // even, v has the same parity as the row in the whole symbol.
    for (int region = 0; region < 2; ++region) {
        expected.push_back(top);
        for (int v = 1; v <= 14; ++v) {
            expected.push_back(v % 2 == 1 ? oddRow : evenRow);
        }
        expected.push_back(solid);
    }
    EXPECT_EQ(fixedPattern(9), expected);
}

struct CornerCase {
    const char* name;
    std::int32_t sizeIndex;
    bool fixedCorner; // the bottom-right 2 x 2 of the mapping matrix is fixed
    friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }
};

// The corner is fixed where the mapping matrix does not divide into whole codewords. For size12 it
// has 10 * 10 = 100 modules, which is 12 codewords and 4 modules over. For size10 it has 8 * 8 =
// 64, which is 8 codewords with nothing over.
const CornerCase cornerCases[] = {
    {"size10", 0, false}, {"size12", 1, true},  {"size14", 2, false},   {"size16", 3, true},
    {"size18", 4, false}, {"size20", 5, true},  {"size22", 6, false},   {"size24", 7, true},
    {"size26", 8, false}, {"size32", 9, false}, {"size144", 23, false},
};

class PlacementCorner : public testing::TestWithParam<CornerCase> {};

TEST_P(PlacementCorner, FixesTheBottomRightSquareOnlyWhereNoCodewordReachesIt) {
    const CornerCase& c = GetParam();
    const std::int32_t last = sideOf(c.sizeIndex) - 2; // symbol position of mapping (n-1, n-1)
    // The diagonal comes first and the other two modules after it, so the first pair is expected
    // dark and the second light. In the 12 x 12 symbol the dark ones are (10, 10) and (9, 9).
    const PlacementEntry corner[4] = {
        entryAt(c.sizeIndex, last, last), entryAt(c.sizeIndex, last - 1, last - 1),
        entryAt(c.sizeIndex, last, last - 1), entryAt(c.sizeIndex, last - 1, last)};
    if (c.fixedCorner) {
        EXPECT_EQ(corner[0].codeword, PlacementEntry::alwaysDark);
        EXPECT_EQ(corner[1].codeword, PlacementEntry::alwaysDark);
        EXPECT_EQ(corner[2].codeword, PlacementEntry::alwaysLight);
        EXPECT_EQ(corner[3].codeword, PlacementEntry::alwaysLight);
    } else {
        for (const PlacementEntry& e : corner) {
            EXPECT_GE(e.codeword, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlacementCorner, testing::ValuesIn(cornerCases), CaseName{});

TEST(PlacementTables, Size144UsesCodewordsUpTo2177) {
    // Fixed entries are negative, so starting at -1 lets the first codeword bit win. The type must
    // match the entry's codeword, because std::max takes two arguments of one type. The result is
    // one less than the symbol's 2178 codewords.
    std::int16_t highest = -1;
    for (const PlacementEntry& e : PlacementTables::forSize(23)) {
        highest = std::max(highest, e.codeword);
    }
    EXPECT_EQ(highest, 2177);
}

} // namespace
} // namespace svx::test
