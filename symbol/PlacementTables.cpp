// SPDX-License-Identifier: Apache-2.0
// The 24 placement tables, made by the compiler from the ECC 200 placement rule.
//
// Nothing here runs at run time: every table is a constexpr array of read-only data, checked
// by static_assert. The evaluation fits the compilers' default limits; symbol/CMakeLists.txt
// raises them for headroom.
#include "symbol/PlacementTables.h"

#include "symbol/PlacementRule.h"
#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>

namespace svx {
namespace {

// clang-format off
constexpr auto table0 = PlacementRule<0>::table();
constexpr auto table1 = PlacementRule<1>::table();
constexpr auto table2 = PlacementRule<2>::table();
constexpr auto table3 = PlacementRule<3>::table();
constexpr auto table4 = PlacementRule<4>::table();
constexpr auto table5 = PlacementRule<5>::table();
constexpr auto table6 = PlacementRule<6>::table();
constexpr auto table7 = PlacementRule<7>::table();
constexpr auto table8 = PlacementRule<8>::table();
constexpr auto table9 = PlacementRule<9>::table();
constexpr auto table10 = PlacementRule<10>::table();
constexpr auto table11 = PlacementRule<11>::table();
constexpr auto table12 = PlacementRule<12>::table();
constexpr auto table13 = PlacementRule<13>::table();
constexpr auto table14 = PlacementRule<14>::table();
constexpr auto table15 = PlacementRule<15>::table();
constexpr auto table16 = PlacementRule<16>::table();
constexpr auto table17 = PlacementRule<17>::table();
constexpr auto table18 = PlacementRule<18>::table();
constexpr auto table19 = PlacementRule<19>::table();
constexpr auto table20 = PlacementRule<20>::table();
constexpr auto table21 = PlacementRule<21>::table();
constexpr auto table22 = PlacementRule<22>::table();
constexpr auto table23 = PlacementRule<23>::table();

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
// codewords in exactly one module; the other modules are fixed (dark or light, bit 0).
// Placement inverts the tables on this guarantee.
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
            if ((entry.codeword != PlacementEntry::alwaysDark &&
                 entry.codeword != PlacementEntry::alwaysLight) ||
                entry.bit != 0) {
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
