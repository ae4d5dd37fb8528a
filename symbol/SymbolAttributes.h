// SPDX-License-Identifier: Apache-2.0
// The constant ECC 200 symbol attribute table and the smallest-square-size lookup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace svx {

// One row of the table. Indices 0-23 are the square sizes in ascending order, 24-29 the
// rectangular ones, which nothing selects.
struct SymbolSize {
    std::int32_t rows;           // modules, finder and clock patterns included
    std::int32_t columns;        // modules
    std::int32_t totalCodewords; // data + error correction
    std::int32_t dataCodewords;  // data capacity
    std::int32_t eccCodewords;   // error-correction codewords of the whole symbol
    std::int32_t blocks;         // interleaved Reed-Solomon blocks
    std::int32_t eccPerBlock;    // error-correction codewords per block
};

class SymbolAttributes {
public:
    static constexpr std::int32_t sizeCount = 30;
    static constexpr std::int32_t squareSizeCount = 24;
    static constexpr std::int32_t largestSquare = 23;

    // clang-format off
    // The ECC 200 symbol attributes table of ISO/IEC 16022, row for row: square sizes first,
    // then the rectangular ones in the standard's order.
    static constexpr std::array<SymbolSize, sizeCount> table{{
        { 10,  10,    8,    3,   5,  1,  5},
        { 12,  12,   12,    5,   7,  1,  7},
        { 14,  14,   18,    8,  10,  1, 10},
        { 16,  16,   24,   12,  12,  1, 12},
        { 18,  18,   32,   18,  14,  1, 14},
        { 20,  20,   40,   22,  18,  1, 18},
        { 22,  22,   50,   30,  20,  1, 20},
        { 24,  24,   60,   36,  24,  1, 24},
        { 26,  26,   72,   44,  28,  1, 28},
        { 32,  32,   98,   62,  36,  1, 36},
        { 36,  36,  128,   86,  42,  1, 42},
        { 40,  40,  162,  114,  48,  1, 48},
        { 44,  44,  200,  144,  56,  1, 56},
        { 48,  48,  242,  174,  68,  1, 68},
        { 52,  52,  288,  204,  84,  2, 42},
        { 64,  64,  392,  280, 112,  2, 56},
        { 72,  72,  512,  368, 144,  4, 36},
        { 80,  80,  648,  456, 192,  4, 48},
        { 88,  88,  800,  576, 224,  4, 56},
        { 96,  96,  968,  696, 272,  4, 68},
        {104, 104, 1152,  816, 336,  6, 56},
        {120, 120, 1458, 1050, 408,  6, 68},
        {132, 132, 1800, 1304, 496,  8, 62},
        {144, 144, 2178, 1558, 620, 10, 62},
        {  8,  18,   12,    5,   7,  1,  7},
        {  8,  32,   21,   10,  11,  1, 11},
        { 12,  26,   30,   16,  14,  1, 14},
        { 12,  36,   40,   22,  18,  1, 18},
        { 16,  36,   56,   32,  24,  1, 24},
        { 16,  48,   77,   49,  28,  1, 28},
    }};
    // clang-format on

    static constexpr const SymbolSize& at(std::int32_t sizeIndex) {
        return table[static_cast<std::size_t>(sizeIndex)];
    }
    static constexpr std::int32_t rows(std::int32_t i) { return at(i).rows; }
    static constexpr std::int32_t columns(std::int32_t i) { return at(i).columns; }
    static constexpr std::int32_t totalCodewords(std::int32_t i) { return at(i).totalCodewords; }
    static constexpr std::int32_t dataCodewords(std::int32_t i) { return at(i).dataCodewords; }
    static constexpr std::int32_t eccCodewords(std::int32_t i) { return at(i).eccCodewords; }
    static constexpr std::int32_t blocks(std::int32_t i) { return at(i).blocks; }
    static constexpr std::int32_t eccPerBlock(std::int32_t i) { return at(i).eccPerBlock; }

    // The capacity of the largest square size, 144 x 144.
    static constexpr std::int32_t maxDataCodewords = table[largestSquare].dataCodewords;

    // The smallest square size index whose data capacity holds n codewords, or -1 when n
    // exceeds 1558. Rectangular sizes are never considered. One read of a table the compiler
    // made: every scheme asks several times a generation.
    static constexpr std::int32_t sizeForCount(std::int32_t n) {
        if (n > maxDataCodewords) {
            return -1;
        }
        return sizeByCount[static_cast<std::size_t>(n < 0 ? 0 : n)];
    }

private:
    // For every count 0-1558, the first square size that holds it.
    static constexpr auto sizeByCount = [] {
        std::array<std::int8_t, static_cast<std::size_t>(maxDataCodewords) + 1> sizes{};
        std::int32_t i = 0;
        for (std::int32_t n = 0; n <= maxDataCodewords; ++n) {
            while (table[static_cast<std::size_t>(i)].dataCodewords < n) {
                ++i;
            }
            sizes[static_cast<std::size_t>(n)] = static_cast<std::int8_t>(i);
        }
        return sizes;
    }();
};

} // namespace svx
