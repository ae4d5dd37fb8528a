// SPDX-License-Identifier: Apache-2.0
// The module squares, painted a module row at a time: one pixel line made, then stored into
// each of the module row's pixel rows.
#include "symbol/SymbolRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace svx {
namespace {

constexpr std::int32_t wordBits = ModuleBits::wordBits;

// Up to this module size a module row's pixels are made as one pixel line and copied; larger
// modules are painted by rectangles.
constexpr std::int32_t maxLineModule = wordBits / 2;

// The modules widened at once, a group of them from a row word: at one pixel a module a whole
// row word as it is, else eight, four or two, as many as have their pixels fit one word.
constexpr std::int32_t groupFor(std::int32_t m) noexcept {
    if (m == 1) {
        return wordBits;
    }
    std::int32_t group = 8;
    while (group * m > wordBits) {
        group /= 2;
    }
    return group;
}

// The most bytes a pixel line is stored past its last byte: the pixels of the missing modules of
// a group that overhangs the row's end (they are light), and the words that end the line.
constexpr std::size_t maxOverrun = [] {
    std::size_t most = 0;
    for (std::int32_t m = 1; m <= maxLineModule; ++m) {
        const auto overhang = static_cast<std::size_t>((groupFor(m) - 1) * m);
        most = std::max(most, (overhang + 7) / 8 + 2 * sizeof(ModuleBits::Word));
    }
    return most;
}();

// The most bytes a pixel line and its overrun take.
constexpr std::size_t maxLineBytes =
    (7 + static_cast<std::size_t>(ModuleBits::maxSide * maxLineModule) + 7) / 8 + maxOverrun;

// The pixels of a group of modules for each pattern of their light bits (the first module in
// the most significant bit), for the module sizes that take groups of this width: each light
// bit widened to m light pixels, in the low group * m bits or, for `top`, the high ones.
template <std::int32_t group, bool top>
struct GroupExpansions {
    static constexpr std::int32_t maxModule = wordBits / group;
    std::array<std::array<ModuleBits::Word, std::size_t{1} << group>, maxModule + 1> pixels{};

    constexpr GroupExpansions() {
        for (std::int32_t m = 1; m <= maxModule; ++m) {
            const ModuleBits::Word module = (ModuleBits::Word{1} << (m - 1) << 1) - 1;
            for (std::uint32_t pattern = 0; pattern < (1u << group); ++pattern) {
                ModuleBits::Word bits = 0;
                for (std::int32_t k = 0; k < group; ++k) {
                    const bool light = ((pattern >> (group - 1 - k)) & 1) != 0;
                    bits = (bits << (m - 1) << 1) | (light ? module : 0);
                }
                if (top && group * m < wordBits) {
                    bits <<= wordBits - group * m;
                }
                pixels[static_cast<std::size_t>(m)][pattern] = bits;
            }
        }
    }
};

template <std::int32_t group, bool top>
constexpr GroupExpansions<group, top> expansions;

// The word into 'to', its most significant byte first.
void storeBigEndian(std::uint8_t* to, ModuleBits::Word word) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof(ModuleBits::Word) == 8) {
            word = __builtin_bswap64(word);
        } else {
            word = __builtin_bswap32(word);
        }
    }
    std::memcpy(to, &word, sizeof word);
}

// A row's modules, each bit 1 for dark, as the light pixel line where eight modules' pixels fit a
// word, the leftmost pixel in the top bit of line[0]: a group of modules (eight, or at one pixel
// a module a whole row word) makes m whole bytes. Each group's pixels are shifted right by the
// start's bits and stored as a word at its first byte, the bits shifted out carried into the
// next group's word, which overwrites the rest of the word before it. The start's bits and the
// bits past the groups are light. What depends only on the geometry is worked out once.
template <std::int32_t group>
class ByteLine {
public:
    ByteLine(std::int32_t columns, std::int32_t m, std::int32_t startBit) noexcept
        : groups((columns + group - 1) / group),
          groupBytes(static_cast<std::size_t>(group * m / 8)), shift(startBit),
          back(group * m - startBit - 1),
          quietZone(startBit == 0 ? 0 : ~ModuleBits::Word{0} << (wordBits - startBit)),
          expand(expansionsOf(m)) {}

    // The bytes from a line's start that make() stores into.
    std::size_t reach() const noexcept {
        return static_cast<std::size_t>(groups) * groupBytes + sizeof(ModuleBits::Word);
    }

    void make(const ModuleBits::Word* row, std::uint8_t* line) const noexcept {
        constexpr std::int32_t perWord = wordBits / group;
        ModuleBits::Word carried = quietZone;
        ModuleBits::Word light = 0;
        for (std::int32_t k = 0; k < groups; ++k, line += groupBytes) {
            if (k % perWord == 0) {
                light = ~*row++;
            }
            ModuleBits::Word pixels = light;
            if constexpr (group != wordBits) {
                pixels = expand[light >> (wordBits - group)];
                light <<= group;
            }
            storeBigEndian(line, (pixels >> shift) | carried);
            // In two steps, so that a start at bit 0 carries nothing instead of shifting by the
            // word's width.
            carried = (pixels << back) << 1;
        }
        storeBigEndian(line, carried | (~ModuleBits::Word{0} >> shift));
    }

private:
    static const ModuleBits::Word* expansionsOf(std::int32_t m) noexcept {
        if constexpr (group == wordBits) {
            return nullptr;
        } else {
            return expansions<group, true>.pixels[static_cast<std::size_t>(m)].data();
        }
    }

    std::int32_t groups;
    std::size_t groupBytes;
    std::int32_t shift;
    std::int32_t back; // shifts a group's last `shift` bits to the top, less one
    ModuleBits::Word quietZone;
    const ModuleBits::Word* expand;
};

// The same for larger modules, whose groups of four or two modules make a number of bits that
// is not a multiple of eight: bits fill a word from the top down, and the word goes into the
// line once it is full.
template <std::int32_t group>
class BitLine {
public:
    BitLine(std::int32_t columns, std::int32_t m, std::int32_t startBit) noexcept
        : groups((columns + group - 1) / group), groupBits(group * m),
          startFree(wordBits - startBit),
          quietZone(startBit == 0 ? 0 : ~ModuleBits::Word{0} << (wordBits - startBit)),
          expand(expansions<group, false>.pixels[static_cast<std::size_t>(m)].data()) {}

    // The bytes from a line's start that make() stores into: its full words and the last.
    std::size_t reach() const noexcept {
        const auto bits = static_cast<std::size_t>(wordBits - startFree + groups * groupBits);
        return (bits / wordBits + 1) * sizeof(ModuleBits::Word);
    }

    void make(const ModuleBits::Word* row, std::uint8_t* line) const noexcept {
        constexpr std::int32_t perWord = wordBits / group;
        std::int32_t free = startFree; // low bits of acc not yet filled: 1 to wordBits
        ModuleBits::Word acc = quietZone;
        ModuleBits::Word light = 0;
        for (std::int32_t k = 0; k < groups; ++k) {
            if (k % perWord == 0) {
                light = ~*row++;
            }
            const ModuleBits::Word bits = expand[light >> (wordBits - group)];
            light <<= group;
            if (groupBits < free) {
                free -= groupBits;
                acc |= bits << free;
                continue;
            }
            const std::int32_t over = groupBits - free;
            storeBigEndian(line, acc | (bits >> over));
            line += sizeof acc;
            free = wordBits - over;
            // In two steps, so that nothing left over carries nothing instead of shifting by
            // the word's width.
            acc = (bits << (free - 1)) << 1;
        }
        storeBigEndian(line, acc | (~ModuleBits::Word{0} >> (wordBits - free)));
    }

private:
    std::int32_t groups;
    std::int32_t groupBits;
    std::int32_t startFree;
    ModuleBits::Word quietZone;
    const ModuleBits::Word* expand;
};

// The first `bytes` bytes of line into row, none past them: a piece of sixteen bytes at a time
// and one more that ends at the last byte, overlapping the one before (and so for eight and
// four), so that every row costs a few fixed-size copies whatever its length.
[[gnu::always_inline]] inline void storeLine(std::uint8_t* row, const std::uint8_t* line,
                                             std::size_t bytes) noexcept {
    constexpr std::size_t piece = 16;
    if (bytes >= piece) {
        for (std::size_t b = 0; b + piece < bytes; b += piece) {
            std::memcpy(row + b, line + b, piece);
        }
        std::memcpy(row + bytes - piece, line + bytes - piece, piece);
    } else if (bytes >= 8) {
        std::memcpy(row, line, 8);
        std::memcpy(row + bytes - 8, line + bytes - 8, 8);
    } else if (bytes >= 4) {
        std::memcpy(row, line, 4);
        std::memcpy(row + bytes - 4, line + bytes - 4, 4);
    } else {
        row[0] = line[0];
        row[bytes / 2] = line[bytes / 2];
        row[bytes - 1] = line[bytes - 1];
    }
}

// Where the symbol starts in each pixel row it covers: the byte, and the bits of it before
// the first module, which are quiet zone. The same for every row of one image.
struct RowStart {
    std::size_t byte;
    std::int32_t bit; // 0-7
};

// Module sizes up to maxLineModule: each module row's pixel line, made by a Line into its
// first pixel row from the start's byte, then copied into the others. The line's words may be
// stored past its last byte, but only light ones: past the row's end they fall on rows below,
// whose quiet zone is light and whose symbol pixels are painted after them. The lines whose
// words would pass the image's end, the last ones of an image with little quiet zone below the
// symbol, are made aside and copied.
template <class Line>
void paintLines(const ModuleBits& matrix, RowStart start, std::int32_t m, std::uint8_t* first,
                std::size_t stride, const std::uint8_t* imageEnd) {
    const std::int32_t columns = matrix.columns();
    const std::size_t bytes =
        (static_cast<std::size_t>(start.bit) +
         static_cast<std::size_t>(columns) * static_cast<std::size_t>(m) + 7) /
        8;
    const Line maker(columns, m, start.bit);
    std::array<std::uint8_t, maxLineBytes> aside;
    const std::size_t step = static_cast<std::size_t>(m) * stride;
    std::uint8_t* line = first + start.byte;
    const ModuleBits::Word* row = matrix.row(0);
    const std::size_t rowWords = matrix.wordsPerRow();
    const ModuleBits::Word* const lastRow =
        row + static_cast<std::size_t>(matrix.rows()) * rowWords;
    for (; row != lastRow && static_cast<std::size_t>(imageEnd - line) >= maker.reach();
         row += rowWords, line += step) {
        maker.make(row, line);
        for (std::uint8_t* pixels = line + stride; pixels != line + step; pixels += stride) {
            storeLine(pixels, line, bytes);
        }
    }
    for (; row != lastRow; row += rowWords, line += step) {
        maker.make(row, aside.data());
        for (std::uint8_t* pixels = line; pixels != line + step; pixels += stride) {
            storeLine(pixels, aside.data(), bytes);
        }
    }
}

// Larger modules: a module row's first pixel row by one rectangle per run of dark modules,
// copied to its other pixel rows.
void paintRuns(const ModuleBits& matrix, const ImageGeometry& geometry, Raster& raster) {
    const std::int32_t m = geometry.moduleSize();
    const auto stride = static_cast<std::size_t>(raster.stride);
    for (std::int32_t i = 0; i < matrix.rows(); ++i) {
        const std::int32_t y = geometry.top() + i * m;
        for (std::int32_t j = 0; j < matrix.columns();) {
            if (!matrix.at(i, j)) {
                ++j;
                continue;
            }
            const std::int32_t runStart = j;
            while (j < matrix.columns() && matrix.at(i, j)) {
                ++j;
            }
            raster.fillRect(geometry.left() + runStart * m, y, geometry.left() + j * m, y + 1, 0);
        }
        std::uint8_t* const pixelRow = raster.pixels.get() + static_cast<std::size_t>(y) * stride;
        for (std::int32_t dy = 1; dy < m; ++dy) {
            std::memcpy(pixelRow + static_cast<std::size_t>(dy) * stride, pixelRow, stride);
        }
    }
}

} // namespace

void SymbolRenderer::paint(const ModuleBits& modules, const ImageGeometry& geometry,
                           Raster& raster) const {
    if (modules.rows() != geometry.rows() || modules.columns() != geometry.columns()) {
        throw std::invalid_argument("module matrix of another size");
    }
    if (raster.width != geometry.width() || raster.height != geometry.height() ||
        raster.pixels == nullptr) {
        throw std::invalid_argument("raster of another size than the geometry, or without pixels");
    }
    const std::int32_t m = geometry.moduleSize();
    if (modules.rows() == 0 || modules.columns() == 0) {
        return;
    }
    if (m > maxLineModule) {
        paintRuns(modules, geometry, raster);
        return;
    }
    // Every coordinate lies inside the image, so it fits 32 bits, and none is negative.
    const auto stride = static_cast<std::size_t>(raster.stride);
    const auto left = static_cast<std::size_t>(geometry.left());
    const RowStart start{left / 8, static_cast<std::int32_t>(left % 8)};
    std::uint8_t* const first =
        raster.pixels.get() + static_cast<std::size_t>(geometry.top()) * stride;
    const std::uint8_t* const imageEnd = raster.pixels.get() + raster.byteCount();
    switch (groupFor(m)) {
    case wordBits:
        return paintLines<ByteLine<wordBits>>(modules, start, m, first, stride, imageEnd);
    case 8:
        return paintLines<ByteLine<8>>(modules, start, m, first, stride, imageEnd);
    case 4:
        return paintLines<BitLine<4>>(modules, start, m, first, stride, imageEnd);
    default:
        return paintLines<BitLine<2>>(modules, start, m, first, stride, imageEnd);
    }
}

} // namespace svx
