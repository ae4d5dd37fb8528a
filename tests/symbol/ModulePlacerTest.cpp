// Placement through the tables: bit order of a codeword, fixed modules, refilling a matrix.
#include "symbol/ModulePlacer.h"

#include "symbol/SymbolAttributes.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace svx::test {
namespace {

std::vector<std::string> rowsOf(const ModuleMatrix& m) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < m.rows; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < m.columns; ++x) {
            row += m.at(y, x) != 0 ? '1' : '0';
        }
        rows.push_back(row);
    }
    return rows;
}

CodewordStream zeros(std::int32_t sizeIndex) {
    return CodewordStream(static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex)), 0);
}

struct BitCase {
    const char* name;
    std::int32_t bit;
    std::int32_t row; // symbol module that shows codeword 0's bit
    std::int32_t column;
    friend void PrintTo(const BitCase& c, std::ostream* os) { *os << c.name; }
};

const BitCase bitCases[] = {
    {"bit7", 7, 3, 7}, {"bit6", 6, 3, 8}, {"bit5", 5, 4, 7}, {"bit4", 4, 4, 8},
    {"bit3", 3, 4, 1}, {"bit2", 2, 5, 7}, {"bit1", 1, 5, 8}, {"bit0", 0, 5, 1},
};

class ModulePlacerBit : public testing::TestWithParam<BitCase> {};

TEST_P(ModulePlacerBit, ShowsALoneBitOfCodeword0AtItsModuleIn10x10) {
    CodewordStream cw = zeros(0);
    cw[0] = static_cast<std::uint8_t>(1u << GetParam().bit);
    ModuleMatrix withBit;
    ModuleMatrix without;
    ModulePlacer{}.place(cw, 0, withBit);
    ModulePlacer{}.place(zeros(0), 0, without);
    for (std::int32_t y = 0; y < 10; ++y) {
        for (std::int32_t x = 0; x < 10; ++x) {
            const bool here = y == GetParam().row && x == GetParam().column;
            EXPECT_EQ(withBit.at(y, x), here ? 1 : without.at(y, x))
                << "(" << y << ", " << x << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Codeword0, ModulePlacerBit, testing::ValuesIn(bitCases), CaseName{});

TEST(ModulePlacer, AllZeroCodewordsLeaveOnlyTheFixedDarkModules) {
    ModuleMatrix m;
    ModulePlacer{}.place(zeros(1), 1, m);
    const std::vector<std::string> expected = {
        "101010101010", "100000000001", "100000000000", "100000000001",
        "100000000000", "100000000001", "100000000000", "100000000001",
        "100000000000", "100000000101", "100000000010", "111111111111",
    };
    EXPECT_EQ(rowsOf(m), expected);
}

TEST(ModulePlacer, AllOnesCodewordsDarkenEveryDataModule) {
    CodewordStream cw(static_cast<std::size_t>(SymbolAttributes::totalCodewords(0)), 0xFF);
    ModuleMatrix m;
    ModulePlacer{}.place(cw, 0, m);
    const std::vector<std::string> expected = {
        "1010101010", "1111111111", "1111111110", "1111111111", "1111111110",
        "1111111111", "1111111110", "1111111111", "1111111110", "1111111111",
    };
    EXPECT_EQ(rowsOf(m), expected);
}

TEST(ModulePlacer, RefillingAMatrixReplacesArrayAndCounts) {
    ModuleMatrix m;
    EXPECT_EQ(m.rows, 0);
    EXPECT_EQ(m.columns, 0);
    EXPECT_EQ(m.modules, nullptr);
    ModulePlacer{}.place(zeros(23), 23, m);
    EXPECT_EQ(m.rows, 144);
    ModulePlacer{}.place(zeros(1), 1, m);
    EXPECT_EQ(m.rows, 12);
    EXPECT_EQ(m.columns, 12);
    EXPECT_EQ(rowsOf(m).back(), "111111111111");
}

TEST(ModulePlacer, RejectsASequenceShorterThanTheSymbolOrAnUnknownSize) {
    ModuleMatrix m;
    CodewordStream tooShort = zeros(5);
    tooShort.pop_back();
    EXPECT_THROW(ModulePlacer{}.place(tooShort, 5, m), std::length_error);
    EXPECT_THROW(ModulePlacer{}.place(zeros(0), 24, m), std::out_of_range);
    EXPECT_THROW(ModulePlacer{}.place(zeros(0), -1, m), std::out_of_range);
}

} // namespace
} // namespace svx::test
