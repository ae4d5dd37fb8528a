// Placement through the size's placement table; nothing of the placement rule runs here. The
// table is read the other way round, codeword by codeword, through its inverse, which each
// size builds once. PlacementTables.cpp proves at compile time that every table shows each
// bit of its size's codewords in exactly one module, so the inverse is complete.
#include "symbol/ModulePlacer.h"

#include "symbol/PlacementTables.h"
#include "symbol/SymbolAttributes.h"

#include <array>
#include <bit>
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

// A codeword whose bits 7-6, 5-3 and 2-0 each lie in consecutive modules of the matrix, as the
// standard's shape puts them away from the edges and the alignment patterns: the modules of
// each run are written with one copy.
struct CodewordRuns {
    std::uint16_t codeword;
    std::uint16_t first;  // the module of bit 7; bit 6's follows it
    std::uint16_t second; // bit 5's, then bit 4's and bit 3's
    std::uint16_t third;  // bit 2's, then bit 1's and bit 0's
};

// One size's placement table inverted: the fixed modules as they are painted (1 dark), data
// modules 0; for bit b of codeword c, the index of the module that shows it, at c * 8 + b; and
// the codewords split into those placed by runs and the others, placed a bit at a time.
// Static storage, not heap: the layouts outlive every generation.
template <std::size_t sizeIndex>
struct CodewordLayout {
    static constexpr auto size = static_cast<std::int32_t>(sizeIndex);
    static constexpr auto modules = static_cast<std::size_t>(SymbolAttributes::rows(size)) *
                                    static_cast<std::size_t>(SymbolAttributes::columns(size));
    static constexpr auto codewords =
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(size));

    std::array<std::uint8_t, modules> fixedModules{};
    std::array<std::uint16_t, codewords * 8> moduleOfBit{};
    std::array<CodewordRuns, codewords> runs{};
    std::size_t runCount = 0;
    std::array<std::uint16_t, codewords> scattered{};
    std::size_t scatteredCount = 0;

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
        for (std::size_t c = 0; c < codewords; ++c) {
            const std::uint16_t* const at = moduleOfBit.data() + c * 8;
            const auto follows = [&](std::size_t bit, std::size_t runStart) {
                return at[bit] == at[runStart] + (runStart - bit);
            };
            if (follows(6, 7) && follows(4, 5) && follows(3, 5) && follows(1, 2) && follows(0, 2)) {
                runs[runCount++] = {static_cast<std::uint16_t>(c), at[7], at[5], at[2]};
            } else {
                scattered[scatteredCount++] = static_cast<std::uint16_t>(c);
            }
        }
    }
};

struct LayoutView {
    std::span<const std::uint8_t> fixedModules;
    const std::uint16_t* moduleOfBit;
    std::span<const CodewordRuns> runs;
    std::span<const std::uint16_t> scattered;
};

// Built by the first placement of its size and shared by all threads from then on (the
// initialisation of a local static is thread-safe).
template <std::size_t sizeIndex>
LayoutView layoutOf() {
    static const CodewordLayout<sizeIndex> layout;
    return {layout.fixedModules, layout.moduleOfBit.data(),
            std::span(layout.runs.data(), layout.runCount),
            std::span(layout.scattered.data(), layout.scatteredCount)};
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

// The four bits of a nibble as the four bytes of a word, 0 or 1, the most significant bit in
// the first byte in memory: one read instead of four shifts and masks. A word, not four bytes,
// so that the compiler keeps it in a register.
struct NibbleBytes {
    std::array<std::uint32_t, 16> word{};

    constexpr NibbleBytes() {
        for (std::uint32_t nibble = 0; nibble < 16; ++nibble) {
            for (std::uint32_t k = 0; k < 4; ++k) {
                const std::uint32_t bit = (nibble >> (3 - k)) & 1;
                word[nibble] |=
                    bit << (std::endian::native == std::endian::little ? 8 * k : 24 - 8 * k);
            }
        }
    }
};

constexpr NibbleBytes nibbleBytes;

// Every module of out is written: the fixed ones from the layout, then each codeword bit.
void placeInto(const std::uint8_t* codewords, std::int32_t sizeIndex, std::uint8_t* out) {
    const LayoutView layout = layoutsBySize[static_cast<std::size_t>(sizeIndex)]();
    std::memcpy(out, layout.fixedModules.data(), layout.fixedModules.size());
    // A codeword's bits 7-4 and 3-0, each as four modules in memory order.
    struct Halves {
        std::array<std::uint8_t, 4> high;
        std::array<std::uint8_t, 4> low;
    };
    const auto bitsOf = [&](std::size_t c) {
        Halves bits;
        std::memcpy(bits.high.data(), &nibbleBytes.word[codewords[c] >> 4], 4);
        std::memcpy(bits.low.data(), &nibbleBytes.word[codewords[c] & 0xF], 4);
        return bits;
    };
    for (const CodewordRuns& run : layout.runs) {
        const Halves bits = bitsOf(run.codeword);
        std::memcpy(out + run.first, bits.high.data(), 2);
        std::memcpy(out + run.second, bits.high.data() + 2, 2);
        out[run.second + 2] = bits.low[0];
        std::memcpy(out + run.third, bits.low.data() + 1, 3);
    }
    for (const std::uint16_t c : layout.scattered) {
        const Halves bits = bitsOf(c);
        const std::uint16_t* const at = layout.moduleOfBit + static_cast<std::size_t>(c) * 8;
        for (std::size_t b = 0; b < 4; ++b) {
            out[at[7 - b]] = bits.high[b];
            out[at[3 - b]] = bits.low[b];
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
