// Placement through the size's placement table; nothing of the placement rule runs here. The
// table is read the other way round, codeword by codeword, through its inverse, which each
// size builds once.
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
constexpr auto largestTotal =
    static_cast<std::size_t>(SymbolAttributes::totalCodewords(SymbolAttributes::largestSquare));

// One size's placement table inverted: the fixed modules as they are painted (1 dark), data
// modules 0; and for bit b of codeword c, the index of the module that shows it, at c * 8 + b.
// complete is false if some codeword bit had no module, which a well-formed table never
// allows; placement then reads the table module by module instead. Static storage, not heap:
// the layouts outlive every generation.
template <std::size_t sizeIndex>
struct CodewordLayout {
    static constexpr auto size = static_cast<std::int32_t>(sizeIndex);
    static constexpr auto modules = static_cast<std::size_t>(SymbolAttributes::rows(size)) *
                                    static_cast<std::size_t>(SymbolAttributes::columns(size));
    static constexpr auto bits =
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(size)) * 8;

    std::array<std::uint8_t, modules> fixedModules{};
    std::array<std::uint16_t, bits> moduleOfBit{};
    bool complete = true;

    CodewordLayout() {
        const std::span<const PlacementEntry> table = PlacementTables::forSize(size);
        constexpr std::uint16_t unplaced = std::numeric_limits<std::uint16_t>::max();
        moduleOfBit.fill(unplaced);
        complete = table.size() == modules;
        for (std::size_t k = 0; k < table.size() && complete; ++k) {
            const PlacementEntry entry = table[k];
            if (entry.codeword >= 0) {
                const std::size_t bit = static_cast<std::size_t>(entry.codeword) * 8 + entry.bit;
                if (bit < bits) {
                    moduleOfBit[bit] = static_cast<std::uint16_t>(k);
                }
            } else {
                fixedModules[k] = entry.codeword == PlacementEntry::alwaysDark ? 1 : 0;
            }
        }
        for (const std::uint16_t module : moduleOfBit) {
            complete = complete && module != unplaced;
        }
    }
};

struct LayoutView {
    std::span<const std::uint8_t> fixedModules;
    const std::uint16_t* moduleOfBit;
    bool complete;
};

// Built by the first placement of its size and shared by all threads from then on (the
// initialisation of a local static is thread-safe).
template <std::size_t sizeIndex>
LayoutView layoutOf() {
    static const CodewordLayout<sizeIndex> layout;
    return {layout.fixedModules, layout.moduleOfBit.data(), layout.complete};
}

template <std::size_t... indices>
constexpr auto layoutLookup(std::index_sequence<indices...>) {
    return std::array<LayoutView (*)(), sizeof...(indices)>{&layoutOf<indices>...};
}

constexpr auto layoutsBySize = layoutLookup(
    std::make_index_sequence<static_cast<std::size_t>(SymbolAttributes::squareSizeCount)>{});

// The table read module by module, the fixed modules reading bit 0 of two extra bytes ahead of
// the codewords, all light and all dark.
void placeByModule(const CodewordStream& codewords, std::size_t total,
                   std::span<const PlacementEntry> table, std::uint8_t* out) {
    constexpr std::size_t fixedBytes = 2;
    static_assert(PlacementEntry::alwaysDark == -1 && PlacementEntry::alwaysLight == -2);
    std::array<std::uint8_t, fixedBytes + largestTotal> source;
    source[fixedBytes + PlacementEntry::alwaysLight] = 0x00;
    source[fixedBytes + PlacementEntry::alwaysDark] = 0xFF;
    std::memcpy(source.data() + fixedBytes, codewords.data(), total);
    const std::uint8_t* const bytes = source.data() + fixedBytes;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const PlacementEntry entry = table[k];
        out[k] = static_cast<std::uint8_t>((bytes[entry.codeword] >> entry.bit) & 1);
    }
}

} // namespace

void ModulePlacer::place(const CodewordStream& codewords, std::int32_t sizeIndex,
                         ModuleMatrix& matrix) const {
    // The pipeline never breaks these; the checks keep a faulty caller from reading out of
    // bounds.
    if (sizeIndex < 0 || sizeIndex >= SymbolAttributes::squareSizeCount) {
        throw std::out_of_range("no placement table for this size index");
    }
    const auto total = static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex));
    if (codewords.size() < total) {
        throw std::length_error("codeword sequence shorter than the symbol");
    }
    const LayoutView layout = layoutsBySize[static_cast<std::size_t>(sizeIndex)]();
    matrix.reset(SymbolAttributes::rows(sizeIndex), SymbolAttributes::columns(sizeIndex));
    std::uint8_t* const out = matrix.modules.get();
    if (!layout.complete) {
        placeByModule(codewords, total, PlacementTables::forSize(sizeIndex), out);
        return;
    }
    std::memcpy(out, layout.fixedModules.data(), layout.fixedModules.size());
    const std::uint16_t* moduleOfBit = layout.moduleOfBit;
    for (std::size_t c = 0; c < total; ++c, moduleOfBit += 8) {
        const std::uint8_t value = codewords[c];
        for (std::size_t b = 0; b < 8; ++b) {
            out[moduleOfBit[b]] = static_cast<std::uint8_t>((value >> b) & 1);
        }
    }
}

} // namespace svx
