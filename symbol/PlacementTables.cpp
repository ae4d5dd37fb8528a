// The ECC 200 placement rule as constexpr functions, and the 24 tables the compiler makes of it.
//
// Nothing here runs at run time: every table is a constexpr array of read-only data, checked
// by static_assert. The evaluation fits the compilers' default limits; symbol/CMakeLists.txt
// raises them for headroom.
#include "symbol/PlacementTables.h"

#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>

namespace svx {
namespace {

// Data regions per side of a square size: N = regions * (h + 2) with h x h data modules each.
constexpr std::int32_t regionsPerSide(std::int32_t sizeIndex) {
    return sizeIndex <= 8 ? 1 : sizeIndex <= 14 ? 2 : sizeIndex <= 20 ? 4 : 6;
}

constexpr std::int32_t symbolSide(std::int32_t sizeIndex) {
    return SymbolAttributes::rows(sizeIndex);
}

constexpr std::int32_t regionSide(std::int32_t sizeIndex) {
    return symbolSide(sizeIndex) / regionsPerSide(sizeIndex) - 2;
}

// The side of the mapping matrix: the data regions without their borders.
constexpr std::int32_t mappingSide(std::int32_t sizeIndex) {
    return regionsPerSide(sizeIndex) * regionSide(sizeIndex);
}

// While a table is built, each module is one integer: codeword * 8 + bit, or one of these.
// Plain integers in plain arrays keep the compiler's constant evaluation fast and small.
constexpr std::int32_t unfilled = -3;
constexpr std::int32_t dark = PlacementEntry::alwaysDark;
constexpr std::int32_t light = PlacementEntry::alwaysLight;

// The table of one size, built in place: the finder and clock edges around every data region
// first (stage 3 of the rule), then the codeword shapes in the mapping matrix (stage 2), whose
// positions are translated to symbol modules as they are placed.
template <std::int32_t sizeIndex>
class TableBuilder {
public:
    static constexpr std::int32_t N = symbolSide(sizeIndex);
    static constexpr std::int32_t h = regionSide(sizeIndex);
    static constexpr std::int32_t n = mappingSide(sizeIndex);
    struct Table {
        PlacementEntry entries[N * N];
    };

    constexpr Table build() {
        drawEdges();
        placeCodewords();
        Table table{};
        for (std::int32_t k = 0; k < N * N; ++k) {
            const std::int32_t m = modules[k];
            table.entries[k] = m < 0 ? PlacementEntry{static_cast<std::int16_t>(m), 0}
                                     : PlacementEntry{static_cast<std::int16_t>(m / 8),
                                                      static_cast<std::uint16_t>(m % 8)};
        }
        return table;
    }

private:
    constexpr void drawEdges() {
        for (std::int32_t y = 0; y < N; ++y) {
            const std::int32_t v = y % (h + 2);
            for (std::int32_t x = 0; x < N; ++x) {
                const std::int32_t u = x % (h + 2);
                std::int32_t value = unfilled;
                if (u == 0 || v == h + 1) {
                    value = dark;
                } else if (v == 0) {
                    value = u % 2 == 0 ? dark : light;
                } else if (u == h + 1) {
                    value = v % 2 == 1 ? dark : light;
                }
                modules[y * N + x] = value;
            }
        }
        // Symbol row and column of every mapping row (and column): skip the region borders.
        for (std::int32_t i = 0; i < n; ++i) {
            symbolLine[i] = (i / h) * (h + 2) + 1 + i % h;
        }
    }

    constexpr std::int32_t& at(std::int32_t i, std::int32_t j) {
        return modules[symbolLine[i] * N + symbolLine[j]];
    }

    // One bit at mapping position (i, j); positions above or left of the matrix wrap around.
    constexpr void module(std::int32_t i, std::int32_t j, std::int32_t bit) {
        if (i < 0) {
            i += n;
            j += 4 - ((n + 4) % 8);
        }
        if (j < 0) {
            j += n;
            i += 4 - ((n + 4) % 8);
        }
        at(i, j) = codeword * 8 + bit;
    }

    // Eight positions as row, column pairs, bit 7 first.
    constexpr void place(const std::int32_t (&shape)[16]) {
        for (std::int32_t k = 0; k < 8; ++k) {
            module(shape[2 * k], shape[2 * k + 1], 7 - k);
        }
        ++codeword;
    }

    constexpr void standard(std::int32_t i, std::int32_t j) {
        const std::int32_t shape[16] = {i - 2, j - 2, i - 2, j - 1, i - 1, j - 2, i - 1, j - 1,
                                        i - 1, j,     i,     j - 2, i,     j - 1, i,     j};
        place(shape);
    }

    constexpr void placeCodewords() {
        // clang-format off
        const std::int32_t corner1[16] = {n - 1, 0, n - 1, 1, n - 1, 2, 0, n - 2,
                                          0, n - 1, 1, n - 1, 2, n - 1, 3, n - 1};
        const std::int32_t corner2[16] = {n - 3, 0, n - 2, 0, n - 1, 0, 0, n - 4,
                                          0, n - 3, 0, n - 2, 0, n - 1, 1, n - 1};
        const std::int32_t corner3[16] = {n - 3, 0, n - 2, 0, n - 1, 0, 0, n - 2,
                                          0, n - 1, 1, n - 1, 2, n - 1, 3, n - 1};
        const std::int32_t corner4[16] = {n - 1, 0, n - 1, n - 1, 0, n - 3, 0, n - 2,
                                          0, n - 1, 1, n - 3, 1, n - 2, 1, n - 1};
        // clang-format on

        std::int32_t i = 4;
        std::int32_t j = 0;
        do {
            if (i == n && j == 0) {
                place(corner1);
            }
            if (i == n - 2 && j == 0 && n % 4 != 0) {
                place(corner2);
            }
            if (i == n - 2 && j == 0 && n % 8 == 4) {
                place(corner3);
            }
            if (i == n + 4 && j == 2 && n % 8 == 0) {
                place(corner4);
            }
            do { // upward to the right
                if (i < n && j >= 0 && at(i, j) == unfilled) {
                    standard(i, j);
                }
                i -= 2;
                j += 2;
            } while (i >= 0 && j < n);
            i += 1;
            j += 3;
            do { // downward to the left
                if (i >= 0 && j < n && at(i, j) == unfilled) {
                    standard(i, j);
                }
                i += 2;
                j -= 2;
            } while (i < n && j >= 0);
            i += 3;
            j += 1;
        } while (i < n || j < n);

        // Sizes whose mapping matrix the shapes leave a 2 x 2 short get a fixed corner.
        if (at(n - 1, n - 1) == unfilled) {
            at(n - 1, n - 1) = dark;
            at(n - 2, n - 2) = dark;
            at(n - 1, n - 2) = light;
            at(n - 2, n - 1) = light;
        }
    }

    std::int32_t modules[N * N]{};
    std::int32_t symbolLine[n]{};
    std::int32_t codeword = 0;
};

template <std::int32_t sizeIndex>
constexpr auto buildTable() {
    return TableBuilder<sizeIndex>{}.build();
}

// clang-format off
constexpr auto table0 = buildTable<0>();
constexpr auto table1 = buildTable<1>();
constexpr auto table2 = buildTable<2>();
constexpr auto table3 = buildTable<3>();
constexpr auto table4 = buildTable<4>();
constexpr auto table5 = buildTable<5>();
constexpr auto table6 = buildTable<6>();
constexpr auto table7 = buildTable<7>();
constexpr auto table8 = buildTable<8>();
constexpr auto table9 = buildTable<9>();
constexpr auto table10 = buildTable<10>();
constexpr auto table11 = buildTable<11>();
constexpr auto table12 = buildTable<12>();
constexpr auto table13 = buildTable<13>();
constexpr auto table14 = buildTable<14>();
constexpr auto table15 = buildTable<15>();
constexpr auto table16 = buildTable<16>();
constexpr auto table17 = buildTable<17>();
constexpr auto table18 = buildTable<18>();
constexpr auto table19 = buildTable<19>();
constexpr auto table20 = buildTable<20>();
constexpr auto table21 = buildTable<21>();
constexpr auto table22 = buildTable<22>();
constexpr auto table23 = buildTable<23>();

constexpr std::array<std::span<const PlacementEntry>, SymbolAttributes::squareSizeCount> tables{
    table0.entries,  table1.entries,  table2.entries,  table3.entries,  table4.entries,
    table5.entries,  table6.entries,  table7.entries,  table8.entries,  table9.entries,
    table10.entries, table11.entries, table12.entries, table13.entries, table14.entries,
    table15.entries, table16.entries, table17.entries, table18.entries, table19.entries,
    table20.entries, table21.entries, table22.entries, table23.entries,
};
// clang-format on

constexpr std::size_t entryCount() {
    std::size_t count = 0;
    for (const std::span<const PlacementEntry> table : tables) {
        count += table.size();
    }
    return count;
}

static_assert(entryCount() == PlacementTables::totalEntries);

// Each table has one entry per module of its size, and shows every bit of every one of its
// codewords in exactly one module; the other modules are fixed. Placement inverts the tables
// on this guarantee.
constexpr bool showsEveryBitOnce(std::int32_t sizeIndex) {
    const std::span<const PlacementEntry> table = tables[static_cast<std::size_t>(sizeIndex)];
    const std::int32_t side = SymbolAttributes::rows(sizeIndex);
    const std::int32_t bits = SymbolAttributes::totalCodewords(sizeIndex) * 8;
    if (table.size() != static_cast<std::size_t>(side * side)) {
        return false;
    }
    std::array<bool, static_cast<std::size_t>(
                         SymbolAttributes::totalCodewords(SymbolAttributes::largestSquare)) *
                         8>
        seen{};
    std::int32_t placed = 0;
    for (const PlacementEntry& entry : table) {
        if (entry.codeword < 0) {
            if (entry.codeword != PlacementEntry::alwaysDark &&
                entry.codeword != PlacementEntry::alwaysLight) {
                return false;
            }
            continue;
        }
        const std::int32_t bit = entry.codeword * 8 + entry.bit;
        if (entry.bit > 7 || bit >= bits || seen[static_cast<std::size_t>(bit)]) {
            return false;
        }
        seen[static_cast<std::size_t>(bit)] = true;
        ++placed;
    }
    return placed == bits;
}

constexpr bool everyTableShowsEveryBitOnce() {
    for (std::int32_t i = 0; i < SymbolAttributes::squareSizeCount; ++i) {
        if (!showsEveryBitOnce(i)) {
            return false;
        }
    }
    return true;
}

static_assert(everyTableShowsEveryBitOnce());

} // namespace

std::span<const PlacementEntry> PlacementTables::forSize(std::int32_t sizeIndex) noexcept {
    return tables[static_cast<std::size_t>(sizeIndex)];
}

} // namespace svx
