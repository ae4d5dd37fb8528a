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

using Word = ModuleBits::Word;
constexpr std::int32_t wordBits = ModuleBits::wordBits;

static_assert(ModuleBits::maxSide == SymbolAttributes::rows(SymbolAttributes::largestSquare));
// A module's place in a bit matrix, row * wordsPerRow * wordBits + column, fits 16 bits.
static_assert(ModuleBits::maxSide * ModuleBits::maxWordsPerRow * wordBits <=
              std::numeric_limits<std::uint16_t>::max());

// Where a run of adjacent modules of one row goes: its word, and the shift that takes a value
// of the run's length, its first module in the most significant bit, to the run's modules.
struct RunTarget {
    std::uint16_t word;
    std::uint16_t shift;
};

// A codeword whose bits 7-6, 5-3 and 2-0 each lie in adjacent modules of one word, as the
// standard's shape puts them away from the edges and the alignment patterns: each run is
// written with one OR.
struct CodewordRuns {
    std::uint16_t codeword;
    RunTarget high;   // bits 7 and 6
    RunTarget middle; // bits 5, 4 and 3
    RunTarget low;    // bits 2, 1 and 0
};

// A part of any other codeword: its bits from `low` up, `mask` wide, in adjacent modules of
// one word. A codeword of several parts touches each word once, so no OR of it waits for
// another of its own.
struct CodewordPiece {
    std::uint16_t codeword;
    std::uint16_t word;
    std::uint8_t low;
    std::uint8_t mask;
    std::uint16_t shift;
};

// One size's placement table inverted: the fixed modules as they are painted (1 dark), data
// modules 0; and the codewords split into those placed by runs and the pieces of the others.
// Static storage, not heap: the layouts outlive every generation.
template <std::size_t sizeIndex>
struct CodewordLayout {
    static constexpr auto size = static_cast<std::int32_t>(sizeIndex);
    static constexpr std::int32_t rows = SymbolAttributes::rows(size);
    static constexpr std::int32_t columns = SymbolAttributes::columns(size);
    static constexpr std::size_t wordsPerRow = ModuleBits::wordsPerRowFor(columns);
    static constexpr auto codewords =
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(size));

    std::array<Word, static_cast<std::size_t>(rows) * wordsPerRow> fixedModules{};
    std::array<CodewordRuns, codewords> runs{};
    std::size_t runCount = 0;
    std::array<CodewordPiece, codewords * 8> pieces{};
    std::size_t pieceCount = 0;

    CodewordLayout() {
        // For bit b of codeword c, at c * 8 + b, the place of its module in the bit matrix.
        std::array<std::uint16_t, codewords * 8> placeOfBit{};
        const std::span<const PlacementEntry> table = PlacementTables::forSize(size);
        for (std::size_t k = 0; k < table.size(); ++k) {
            const PlacementEntry entry = table[k];
            const std::size_t place = k / columns * wordsPerRow * wordBits + k % columns;
            if (entry.codeword >= 0) {
                placeOfBit[static_cast<std::size_t>(entry.codeword) * 8 + entry.bit] =
                    static_cast<std::uint16_t>(place);
            } else if (entry.codeword == PlacementEntry::alwaysDark) {
                fixedModules[place / wordBits] |= Word{1} << (wordBits - 1 - place % wordBits);
            }
        }
        for (std::size_t c = 0; c < codewords; ++c) {
            const std::uint16_t* const at = placeOfBit.data() + c * 8;
            // Whether bit `next` sits in the module after bit next + 1's, in the same word.
            const auto follows = [&](std::size_t next) {
                return at[next] == at[next + 1] + 1 && at[next] % wordBits != 0;
            };
            // The shift that takes a value of bits down to `last`, its first in the most
            // significant bit, to their modules.
            const auto shiftOf = [&](std::size_t last) {
                return static_cast<std::uint16_t>(wordBits - 1 - at[last] % wordBits);
            };
            const auto wordOf = [&](std::size_t bit) {
                return static_cast<std::uint16_t>(at[bit] / wordBits);
            };
            if (follows(6) && follows(4) && follows(3) && follows(1) && follows(0)) {
                runs[runCount++] = {static_cast<std::uint16_t>(c),
                                    {wordOf(7), shiftOf(6)},
                                    {wordOf(5), shiftOf(3)},
                                    {wordOf(2), shiftOf(0)}};
                continue;
            }
            for (std::size_t first = 8; first > 0;) {
                std::size_t last = first - 1;
                while (last > 0 && follows(last - 1)) {
                    --last;
                }
                const std::size_t width = first - last;
                pieces[pieceCount++] = {
                    static_cast<std::uint16_t>(c), wordOf(last), static_cast<std::uint8_t>(last),
                    static_cast<std::uint8_t>((1u << width) - 1), shiftOf(last)};
                first = last;
            }
        }
    }
};

struct LayoutView {
    std::span<const Word> fixedModules;
    std::span<const CodewordRuns> runs;
    std::span<const CodewordPiece> pieces;
};

// Built by the first placement of its size and shared by all threads from then on (the
// initialisation of a local static is thread-safe).
template <std::size_t sizeIndex>
LayoutView layoutOf() {
    static const CodewordLayout<sizeIndex> layout;
    return {layout.fixedModules, std::span(layout.runs.data(), layout.runCount),
            std::span(layout.pieces.data(), layout.pieceCount)};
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

// Every word of out is written: the fixed modules from the layout, then each codeword's bits
// ORed into them.
void placeInto(const std::uint8_t* codewords, std::int32_t sizeIndex, Word* out) {
    const LayoutView layout = layoutsBySize[static_cast<std::size_t>(sizeIndex)]();
    std::copy(layout.fixedModules.begin(), layout.fixedModules.end(), out);
    for (const CodewordRuns& run : layout.runs) {
        const Word c = codewords[run.codeword];
        out[run.high.word] |= (c >> 6) << run.high.shift;
        out[run.middle.word] |= ((c >> 3) & 7) << run.middle.shift;
        out[run.low.word] |= (c & 7) << run.low.shift;
    }
    for (const CodewordPiece& piece : layout.pieces) {
        const Word c = codewords[piece.codeword];
        out[piece.word] |= ((c >> piece.low) & piece.mask) << piece.shift;
    }
}

} // namespace

void ModulePlacer::place(const CodewordStream& codewords, std::int32_t sizeIndex,
                         ModuleMatrix& matrix) const {
    ModuleBits bits;
    place(codewords, sizeIndex, bits);
    matrix.reset(bits.rows(), bits.columns());
    std::uint8_t* out = matrix.modules.get();
    for (std::int32_t i = 0; i < bits.rows(); ++i) {
        for (std::int32_t j = 0; j < bits.columns(); ++j) {
            *out++ = bits.at(i, j) ? 1 : 0;
        }
    }
}

void ModulePlacer::place(std::span<const std::uint8_t> codewords, std::int32_t sizeIndex,
                         ModuleBits& modules) const {
    check(codewords.size(), sizeIndex);
    modules.reset(SymbolAttributes::rows(sizeIndex), SymbolAttributes::columns(sizeIndex));
    placeInto(codewords.data(), sizeIndex, modules.words());
}

} // namespace svx
