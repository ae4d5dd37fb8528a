// SPDX-License-Identifier: Apache-2.0
// Placement through the size's placement table, read the other way round: codeword by codeword,
// through its inverse, a layout the compiler makes of the table for every size. Nothing of the
// placement rule runs, and nothing is built, at run time. PlacementTables.cpp proves at compile
// time that every table shows each bit of its size's codewords in exactly one module, so the
// inverse is complete.
#include "symbol/ModulePlacer.h"

#include "symbol/PlacementRule.h"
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

using Word = ModuleBits::Word;
constexpr std::int32_t wordBits = ModuleBits::wordBits;

static_assert(ModuleBits::maxSide == SymbolAttributes::rows(SymbolAttributes::largestSquare));
// A module's place in a bit matrix, row * wordsPerRow * wordBits + column, fits 16 bits.
static_assert(ModuleBits::maxSide * ModuleBits::maxWordsPerRow * wordBits <=
              std::numeric_limits<std::uint16_t>::max());

// A codeword in the standard's shape, as it lies away from the edges and the alignment
// patterns: bits 7-6 in a row, bits 5-3 in the next, bits 2-0 in the one after, each run in
// adjacent modules of one word, and bits 7, 5 and 2 in one column. So one word and one shift
// place it: bits 2-0 go to `word + 2 * wordsPerRow` shifted by `shift`, bits 5-3 to the word a
// row above by the same shift, and bits 7-6 to `word` shifted by one more. Each run is
// written with one OR.
struct CodewordShape {
    std::uint16_t codeword;
    std::uint16_t word;  // the word of bits 7 and 6
    std::uint16_t shift; // the shift of bits 5-3 and 2-0
};

// A part of any other codeword: some of its bits, in adjacent modules of one word. The
// codeword rotated left by `rotate` has them at their modules, and `mask` keeps them alone: a
// rotation sends distinct bits to distinct places, so the codeword's other bits fall outside
// it. A codeword of several parts touches each word once, so no OR of it waits for another of
// its own.
struct CodewordPiece {
    std::uint16_t codeword;
    std::uint16_t word;
    std::uint16_t rotate;
    Word mask;

    Word bitsOf(const std::uint8_t* codewords) const noexcept {
        return std::rotl(Word{codewords[codeword]}, rotate) & mask;
    }
};

// One size's placement table inverted: the fixed modules as they are painted (1 dark), data
// modules 0; and the codewords split into those placed by runs and the pieces of the others.
// Only evaluated by the compiler: its arrays have room for any split, and what is kept of it
// is cut to what the size uses (WordLayout, PackedLayout).
template <std::size_t sizeIndex>
struct CodewordLayout {
    static constexpr auto size = static_cast<std::int32_t>(sizeIndex);
    static constexpr std::int32_t rows = SymbolAttributes::rows(size);
    static constexpr std::int32_t columns = SymbolAttributes::columns(size);
    static constexpr std::size_t wordsPerRow = ModuleBits::wordsPerRowFor(columns);
    static constexpr auto codewords =
        static_cast<std::size_t>(SymbolAttributes::totalCodewords(size));

    std::array<Word, static_cast<std::size_t>(rows) * wordsPerRow> fixedModules{};
    std::array<CodewordShape, codewords> shapes{};
    std::size_t shapeCount = 0;
    std::array<CodewordPiece, codewords * 8> pieces{};
    std::size_t pieceCount = 0;

    // From the size's placement table.
    constexpr explicit CodewordLayout(std::span<const PlacementEntry> table) {
        // For bit b of codeword c, at c * 8 + b, the place of its module in the bit matrix.
        std::array<std::uint16_t, codewords * 8> placeOfBit{};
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
        constexpr std::size_t rowBits = wordsPerRow * wordBits;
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
            if (follows(6) && follows(4) && follows(3) && follows(1) && follows(0) &&
                at[5] == at[7] + rowBits && at[2] == at[5] + rowBits) {
                shapes[shapeCount++] = {static_cast<std::uint16_t>(c), wordOf(7), shiftOf(0)};
                continue;
            }
            for (std::size_t first = 8; first > 0;) {
                std::size_t last = first - 1;
                while (last > 0 && follows(last - 1)) {
                    --last;
                }
                const std::size_t width = first - last;
                const std::uint16_t shift = shiftOf(last);
                pieces[pieceCount++] = {
                    static_cast<std::uint16_t>(c), wordOf(last),
                    static_cast<std::uint16_t>((shift + wordBits - last) % wordBits),
                    static_cast<Word>(((Word{1} << width) - 1) << shift)};
                first = last;
            }
        }
    }
};

// The sizes with one or two data regions a side, 10 x 10 to 52 x 52, those of most labels, are
// placed word by word in code made for each size: the compiler makes its layout and sorts the
// pieces by word, and every piece's codeword, rotation and mask is a constant in the
// instructions, so that each word is built in a register and stored once. For these sizes
// placement is a large part of a generation. The larger sizes, where error correction
// outweighs it, read their layouts at run time: their code would be several times the size of
// their layouts.
constexpr std::int32_t sizesPlacedByWords = 15;
static_assert(PlacementRule<sizesPlacedByWords - 1>::regions == 2 &&
              PlacementRule<sizesPlacedByWords>::regions > 2);

// A size's pieces sorted by word, those of word w from first[w] to first[w + 1] - 1; a
// codeword in the standard's shape is three pieces here.
template <std::size_t sizeIndex>
struct WordLayout {
    using Layout = CodewordLayout<sizeIndex>;
    static constexpr std::size_t words = Layout::rows * Layout::wordsPerRow;

    std::array<Word, words> fixedModules{};
    std::array<CodewordPiece, Layout::codewords * 8> pieces{};
    std::array<std::size_t, words + 1> first{};

    constexpr explicit WordLayout(const Layout& layout) : fixedModules(layout.fixedModules) {
        std::array<CodewordPiece, Layout::codewords * 8> unsorted{};
        std::size_t count = 0;
        const auto rotation = [](std::int32_t left) {
            return static_cast<std::uint16_t>((left + wordBits) % wordBits);
        };
        for (std::size_t k = 0; k < layout.shapeCount; ++k) {
            const CodewordShape shape = layout.shapes[k];
            const std::int32_t shift = shape.shift;
            const auto row = [&shape](std::size_t r) {
                return static_cast<std::uint16_t>(shape.word + r * Layout::wordsPerRow);
            };
            unsorted[count++] = {shape.codeword, row(0), rotation(shift + 1 - 6),
                                 Word{3} << (shift + 1)};
            unsorted[count++] = {shape.codeword, row(1), rotation(shift - 3), Word{7} << shift};
            unsorted[count++] = {shape.codeword, row(2), rotation(shift), Word{7} << shift};
        }
        for (std::size_t k = 0; k < layout.pieceCount; ++k) {
            unsorted[count++] = layout.pieces[k];
        }
        for (std::size_t k = 0; k < count; ++k) {
            ++first[unsorted[k].word + 1];
        }
        for (std::size_t w = 0; w < words; ++w) {
            first[w + 1] += first[w];
        }
        std::array<std::size_t, words> next{};
        std::copy(first.begin(), first.end() - 1, next.begin());
        for (std::size_t k = 0; k < count; ++k) {
            pieces[next[unsorted[k].word]++] = unsorted[k];
        }
    }

    constexpr std::size_t piecesOf(std::size_t w) const { return first[w + 1] - first[w]; }
};

template <std::size_t sizeIndex>
constexpr WordLayout<sizeIndex> wordLayout{CodewordLayout<sizeIndex>(
    PlacementRule<static_cast<std::int32_t>(sizeIndex)>::table().entries)};

// Word w: its fixed modules and all its pieces.
template <std::size_t sizeIndex, std::size_t w, std::size_t... k>
Word wordOf([[maybe_unused]] const std::uint8_t* codewords, std::index_sequence<k...>) {
    constexpr const WordLayout<sizeIndex>& layout = wordLayout<sizeIndex>;
    return (layout.fixedModules[w] | ... | layout.pieces[layout.first[w] + k].bitsOf(codewords));
}

template <std::size_t sizeIndex, std::size_t... w>
void placeByWords(const std::uint8_t* codewords, Word* out, std::index_sequence<w...>) {
    ((out[w] = wordOf<sizeIndex, w>(codewords,
                                    std::make_index_sequence<wordLayout<sizeIndex>.piecesOf(w)>{})),
     ...);
}

// Every word of out is written.
template <std::size_t sizeIndex>
void placeByWords(const std::uint8_t* codewords, Word* out) {
    placeByWords<sizeIndex>(codewords, out,
                            std::make_index_sequence<WordLayout<sizeIndex>::words>{});
}

template <std::size_t... indices>
constexpr auto byWordsLookup(std::index_sequence<indices...>) {
    return std::array<void (*)(const std::uint8_t*, Word*), sizeof...(indices)>{
        &placeByWords<indices>...};
}

constexpr auto placeByWordsOfSize =
    byWordsLookup(std::make_index_sequence<static_cast<std::size_t>(sizesPlacedByWords)>{});

// A larger size's layout as it is kept: the arrays of CodewordLayout cut to what it uses.
template <std::size_t sizeIndex>
struct PackedLayout {
    using Layout = CodewordLayout<sizeIndex>;
    static constexpr Layout full{
        PlacementRule<static_cast<std::int32_t>(sizeIndex)>::table().entries};

    std::array<Word, Layout::rows * Layout::wordsPerRow> fixedModules{};
    std::array<CodewordShape, full.shapeCount> shapes{};
    std::array<CodewordPiece, full.pieceCount> pieces{};

    constexpr PackedLayout() : fixedModules(full.fixedModules) {
        std::copy(full.shapes.begin(), full.shapes.begin() + full.shapeCount, shapes.begin());
        std::copy(full.pieces.begin(), full.pieces.begin() + full.pieceCount, pieces.begin());
    }
};

// Read-only data the compiler makes, so a placement builds nothing and needs no guard.
template <std::size_t sizeIndex>
constexpr PackedLayout<sizeIndex> packedLayout{};

// The larger sizes, through layouts read at run time.
struct LayoutView {
    std::span<const Word> fixedModules;
    std::size_t wordsPerRow;
    std::span<const CodewordShape> shapes;
    std::span<const CodewordPiece> pieces;
};

template <std::size_t sizeIndex>
constexpr LayoutView viewOf(const PackedLayout<sizeIndex>& layout) {
    return {layout.fixedModules, CodewordLayout<sizeIndex>::wordsPerRow, layout.shapes,
            layout.pieces};
}

// Entry k for size sizesPlacedByWords + k.
template <std::size_t... k>
constexpr auto layoutLookup(std::index_sequence<k...>) {
    constexpr auto firstSize = static_cast<std::size_t>(sizesPlacedByWords);
    return std::array<LayoutView, sizeof...(k)>{viewOf(packedLayout<firstSize + k>)...};
}

constexpr auto layoutsOfLargerSizes =
    layoutLookup(std::make_index_sequence<static_cast<std::size_t>(
                     SymbolAttributes::squareSizeCount - sizesPlacedByWords)>{});

// Every word of out is written: the fixed modules from the layout, then each codeword's bits
// ORed into them. Kept out of line, so that its loops have the registers to themselves rather
// than sharing 32-bit x86's few with the rest of a generation.
[[gnu::noinline]] void placeThroughLayout(const std::uint8_t* codewords, std::int32_t sizeIndex,
                                          Word* out) {
    const LayoutView& layout =
        layoutsOfLargerSizes[static_cast<std::size_t>(sizeIndex - sizesPlacedByWords)];
    std::copy(layout.fixedModules.begin(), layout.fixedModules.end(), out);
    const std::size_t rowWords = layout.wordsPerRow;
    for (const CodewordShape& shape : layout.shapes) {
        const Word c = codewords[shape.codeword];
        Word* const at = out + shape.word;
        at[0] |= (c >> 6) << (shape.shift + 1);
        at[rowWords] |= ((c >> 3) & 7) << shape.shift;
        at[2 * rowWords] |= (c & 7) << shape.shift;
    }
    for (const CodewordPiece& piece : layout.pieces) {
        out[piece.word] |= piece.bitsOf(codewords);
    }
}

// The pipeline never breaks these; the checks keep a faulty caller from reading out of bounds.
void check(std::size_t codewordCount, std::int32_t sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= SymbolAttributes::squareSizeCount) {
        throw std::out_of_range("no placement table for this size index");
    }
    if (codewordCount < static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex))) {
        throw std::length_error("codeword sequence shorter than the symbol");
    }
}

void placeInto(const std::uint8_t* codewords, std::int32_t sizeIndex, Word* out) {
    if (sizeIndex < sizesPlacedByWords) {
        placeByWordsOfSize[static_cast<std::size_t>(sizeIndex)](codewords, out);
    } else {
        placeThroughLayout(codewords, sizeIndex, out);
    }
}

} // namespace

void ModulePlacer::place(std::span<const std::uint8_t> codewords, std::int32_t sizeIndex,
                         ModuleBits& modules) const {
    check(codewords.size(), sizeIndex);
    modules.reset(SymbolAttributes::rows(sizeIndex), SymbolAttributes::columns(sizeIndex));
    placeInto(codewords.data(), sizeIndex, modules.words());
}

} // namespace svx
