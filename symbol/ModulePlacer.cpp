// Placement through the size's placement table; nothing of the placement rule runs here. The
// table is read the other way round, codeword by codeword, through its inverse, which each
// size builds once. PlacementTables.cpp proves at compile time that every table shows each
// bit of its size's codewords in exactly one module, so the inverse is complete.
#include "symbol/ModulePlacer.h"

#include "symbol/PlacementTables.h"
#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace svx {
namespace {

constexpr auto largestSide =
    static_cast<std::size_t>(SymbolAttributes::rows(SymbolAttributes::largestSquare));
static_assert(largestSide * largestSide <= std::numeric_limits<std::uint16_t>::max());

// One size's placement table inverted: the fixed modules as they are painted (1 dark), data
// modules 0; and for bit b of codeword c, the index of the module that shows it, at c * 8 + b.
// Static storage, not heap: the layouts outlive every generation.
template <std::size_t sizeIndex>
struct CodewordLayout {
    static constexpr auto size = static_cast<std::int32_t>(sizeIndex);
    static constexpr auto modules = static_cast<std::size_t>(SymbolAttributes::rows(size)) *
                                    static_cast<std::size_t>(SymbolAttributes::columns(size));
    static constexpr auto bits =
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(size)) * 8;

    std::array<std::uint8_t, modules> fixedModules{};
    std::array<std::uint16_t, bits> moduleOfBit{};

    CodewordLayout() {
        const std::span<const PlacementEntry> table = PlacementTables::forSize(size);
        for (std::size_t k = 0; k < table.size(); ++k) {
            const PlacementEntry entry = table[k];
            if (entry.codeword >= 0) {
                moduleOfBit[static_cast<std::size_t>(entry.codeword) * 8 + entry.bit] =
                    static_cast<std::uint16_t>(k);
            } else {
                fixedModules[k] = entry.codeword == PlacementEntry::alwaysDark ? 1 : 0;
            }
        }
    }
};

struct LayoutView {
    std::span<const std::uint8_t> fixedModules;
    const std::uint16_t* moduleOfBit;
};

// Built by the first placement of its size and shared by all threads from then on (the
// initialisation of a local static is thread-safe).
template <std::size_t sizeIndex>
LayoutView layoutOf() {
    static const CodewordLayout<sizeIndex> layout;
    return {layout.fixedModules, layout.moduleOfBit.data()};
}

template <std::size_t... indices>
constexpr auto layoutLookup(std::index_sequence<indices...>) {
    return std::array<LayoutView (*)(), sizeof...(indices)>{&layoutOf<indices>...};
}

constexpr auto layoutsBySize = layoutLookup(
    std::make_index_sequence<static_cast<std::size_t>(SymbolAttributes::squareSizeCount)>{});

// The pipeline never breaks these; the checks keep a faulty caller from reading out of bounds.
void check(std::size_t codewordCount, std::int32_t sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= SymbolAttributes::squareSizeCount) {
        throw std::out_of_range("no placement table for this size index");
    }
    if (codewordCount < static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex))) {
        throw std::length_error("codeword sequence shorter than the symbol");
    }
}

// Bit b of value as byte b of the word, 0 or 1. The multiplication copies value into every
// byte, the mask keeps bit b of byte b, and adding 0x7F carries a kept bit to the top of its
// byte, never into the next: so each bit costs a shift and a store instead of a shift, a mask
// and a store.
constexpr std::uint64_t spreadBits(std::uint8_t value) {
    const std::uint64_t kept = (value * 0x0101010101010101ull) & 0x8040201008040201ull;
    return ((kept + 0x7F7F7F7F7F7F7F7Full) >> 7) & 0x0101010101010101ull;
}
static_assert(spreadBits(0xA5) == 0x0100010000010001ull && spreadBits(0) == 0);

// Every module of out is written: the fixed ones from the layout, then each codeword bit.
void placeInto(const std::uint8_t* codewords, std::int32_t sizeIndex, std::uint8_t* out) {
    const auto total = static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex));
    const LayoutView layout = layoutsBySize[static_cast<std::size_t>(sizeIndex)]();
    std::memcpy(out, layout.fixedModules.data(), layout.fixedModules.size());
    const std::uint16_t* moduleOfBit = layout.moduleOfBit;
    for (std::size_t c = 0; c < total; ++c, moduleOfBit += 8) {
        std::uint64_t modules = spreadBits(codewords[c]);
        for (std::size_t b = 0; b < 8; ++b, modules >>= 8) {
            out[moduleOfBit[b]] = static_cast<std::uint8_t>(modules);
        }
    }
}

} // namespace

void ModulePlacer::place(const CodewordStream& codewords, std::int32_t sizeIndex,
                         ModuleMatrix& matrix) const {
    check(codewords.size(), sizeIndex);
    matrix.reset(SymbolAttributes::rows(sizeIndex), SymbolAttributes::columns(sizeIndex));
    placeInto(codewords.data(), sizeIndex, matrix.modules.get());
}

ModuleView ModulePlacer::place(std::span<const std::uint8_t> codewords, std::int32_t sizeIndex,
                               std::span<std::uint8_t> modules) const {
    check(codewords.size(), sizeIndex);
    const ModuleView placed{modules.data(), SymbolAttributes::rows(sizeIndex),
                            SymbolAttributes::columns(sizeIndex)};
    if (modules.size() <
        static_cast<std::size_t>(placed.rows) * static_cast<std::size_t>(placed.columns)) {
        throw std::length_error("module storage smaller than the symbol");
    }
    placeInto(codewords.data(), sizeIndex, modules.data());
    return placed;
}

} // namespace svx
