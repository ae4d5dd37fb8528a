// The module squares, painted a pixel row at a time.
#include "symbol/SymbolRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#if defined(__SSE2__) && defined(__i386__)
#include <emmintrin.h>
#endif

namespace svx {
namespace {

// Up to this module size a pixel row is packed through a word, a module at a time at most.
constexpr std::int32_t maxPackedModule = 32;
// Up to this one, four modules at a time: their 4 m pixels fit the 56 bits WordWriter takes.
constexpr std::int32_t maxNibbleModule = 14;

using Word = ModuleBits::Word;
constexpr std::int32_t wordBits = ModuleBits::wordBits;
// Up to this module size the 4 m pixels of four modules fit one Word: all of them on a 64-bit
// processor, up to 8 on a 32-bit one, where 64-bit pixels would travel in register pairs.
constexpr std::int32_t maxWordNibbleModule =
    wordBits / 4 < maxNibbleModule ? wordBits / 4 : maxNibbleModule;
// Up to this one the 8 m pixels of eight modules fit one Word: 8 on 64-bit, 4 on 32-bit.
constexpr std::int32_t maxWordByteModule = wordBits / 8;

// The light bits of a row's modules eight at a time, the first of each eight in bit 7: the
// row's words read in turn, inverted, and their bytes taken from the top. Columns past the
// row's end are 0 in its last word, so they read as light.
class LightBytes {
public:
    explicit LightBytes(const Word* row) noexcept : next(row) {}

    std::uint32_t take() noexcept {
        if (left == 0) {
            word = ~*next++;
            left = sizeof(Word);
        }
        --left;
        const auto byte = static_cast<std::uint32_t>(word >> (wordBits - 8));
        word <<= 8;
        return byte;
    }

private:
    const Word* next;
    Word word = 0;
    std::size_t left = 0; // bytes of word not yet taken
};

// The word with its most significant byte first in memory: one byte swap on a little-endian
// processor, where a byte at a time the compiler does not always see it.
Word bigEndian(Word word) noexcept {
    if constexpr (std::endian::native == std::endian::big) {
        return word;
    } else if constexpr (sizeof(Word) == 8) {
        return __builtin_bswap64(word);
    } else {
        return __builtin_bswap32(word);
    }
}

// The first `bytes` bytes of inOrder into `rows` rows `stride` apart: a store a row when the
// count is a power of two, else two of the largest power of two below it, overlapping (bytes
// 0-3 and 2-5 for six). Every piece comes from a place known at compile time: taken from a
// place known only at run time, the pieces went through memory instead of registers, and
// painting a small symbol took 20 to 50 ns longer. A count known only at run time has its row
// loop unrolled by four, the usual module sizes' row count, so that its count and pointer
// steps do not outnumber the stores; one known at compile time (a std::integral_constant, such
// as OneRow) is unrolled whole, with no loop left.
using OneRow = std::integral_constant<std::size_t, 1>;

template <std::size_t bytes, class Rows>
void storeFirstBytes(std::uint8_t* to, const std::array<std::uint8_t, sizeof(Word)>& inOrder,
                     Rows rows, std::size_t stride) {
    constexpr std::size_t piece = std::bit_floor(bytes);
    const auto storeRow = [&inOrder](std::uint8_t* row) {
        std::memcpy(row, inOrder.data(), piece);
        if constexpr (piece != bytes) {
            std::memcpy(row + bytes - piece, inOrder.data() + bytes - piece, piece);
        }
    };
    if constexpr (std::is_same_v<Rows, std::size_t>) {
#pragma GCC unroll 4
        for (std::size_t r = 0; r < rows; ++r, to += stride) {
            storeRow(to);
        }
    } else {
        for (std::size_t r = 0; r < Rows::value; ++r, to += stride) {
            storeRow(to);
        }
    }
}

// The word's top `bytes` bytes (1 to all of them), most significant first, into `rows` rows
// `stride` apart (std::size_t, or a std::integral_constant such as OneRow), and no byte past
// them. The byte order is made once for all rows.
template <class Rows = OneRow>
void storeHighBytes(std::uint8_t* to, Word word, std::size_t bytes, Rows rows = {},
                    std::size_t stride = 0) {
    std::array<std::uint8_t, sizeof(Word)> inOrder;
    const Word ordered = bigEndian(word);
    std::memcpy(inOrder.data(), &ordered, sizeof ordered);
    // Each count with its own loop, the whole word, the usual one, tested first; a part of a
    // 32-bit word is at most three bytes.
    if (bytes == sizeof(Word)) {
        return storeFirstBytes<sizeof(Word)>(to, inOrder, rows, stride);
    }
    switch (bytes) {
    case 1:
        return storeFirstBytes<1>(to, inOrder, rows, stride);
    case 2:
        return storeFirstBytes<2>(to, inOrder, rows, stride);
    case 3:
        return storeFirstBytes<3>(to, inOrder, rows, stride);
    default:
        break;
    }
    if constexpr (sizeof(Word) == 8) {
        switch (bytes) {
        case 4:
            return storeFirstBytes<4>(to, inOrder, rows, stride);
        case 5:
            return storeFirstBytes<5>(to, inOrder, rows, stride);
        case 6:
            return storeFirstBytes<6>(to, inOrder, rows, stride);
        case 7:
            return storeFirstBytes<7>(to, inOrder, rows, stride);
        default:
            break;
        }
    }
}

#if defined(__SSE2__) && defined(__i386__)
// Two 32-bit words, each most significant byte first, as 8 bytes into Rows::value rows `stride`
// apart: one SSE2 store a row instead of two, so that a 14 x 14 symbol at 4 pixels a module takes
// four stores a module row, as on a 64-bit processor, instead of eight.
template <class Rows>
void storeWordPair(std::uint8_t* to, Word first, Word second, Rows, std::size_t stride) {
    const __m128i pair = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(bigEndian(first))),
                                            _mm_cvtsi32_si128(static_cast<int>(bigEndian(second))));
    for (std::size_t r = 0; r < Rows::value; ++r, to += stride) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), pair);
    }
}
#endif

// The pixels of a group of modules (four or eight) for each pattern of their light bits (most
// significant first), for module sizes 1 to maxModule, as Bits: each light bit widened to m
// light pixels.
template <class Bits, std::int32_t groupSize, std::int32_t maxModule>
struct GroupExpansions {
    std::array<std::array<Bits, std::size_t{1} << groupSize>, maxModule + 1> pixels{};

    constexpr GroupExpansions() {
        for (std::int32_t m = 1; m <= maxModule; ++m) {
            const Bits module = (Bits{1} << m) - 1;
            for (std::uint32_t pattern = 0; pattern < (1u << groupSize); ++pattern) {
                Bits bits = 0;
                for (std::int32_t k = 0; k < groupSize; ++k) {
                    bits = (bits << m) | ((pattern >> (groupSize - 1 - k)) & 1 ? module : 0);
                }
                pixels[static_cast<std::size_t>(m)][pattern] = bits;
            }
        }
    }
};

constexpr GroupExpansions<Word, 8, maxWordByteModule> wordByteExpansions;
constexpr GroupExpansions<Word, 4, maxWordNibbleModule> wordNibbleExpansions;
constexpr GroupExpansions<std::uint64_t, 4, maxNibbleModule> wideNibbleExpansions;

// Where the symbol starts in each pixel row it covers: the byte, and the bits of it before
// the first module, which are quiet zone. The same for every row of one image.
struct RowStart {
    std::size_t byte;
    std::int32_t bit; // 0-7
};

// One pixel per module: each row's words shifted right by the start's bits, with the bits
// shifted out of one word carried into the next, inverted (1 light) and stored whole. The
// quiet zone in front of the first module and the columns past the last are 0 in the shifted
// words, so they come out light. So a whole word may be stored past the modules' last byte,
// even past the row's end: what it covers there is quiet zone or padding, the next rows' own
// painting covers their symbol parts after this one, and their quiet zone and the rows below
// the symbol are light. Only a store past the image's end is cut to the modules' bytes.
void paintAtOnePixel(const ModuleBits& matrix, RowStart start, std::uint8_t* first,
                     std::size_t stride, const std::uint8_t* imageEnd) {
    const std::size_t words = matrix.wordsPerRow();
    const std::size_t bytes =
        (static_cast<std::size_t>(start.bit) + static_cast<std::size_t>(matrix.columns()) + 7) / 8;
    const std::int32_t shift = start.bit;
    if (words == 1 && bytes <= sizeof(Word)) {
        // Most symbols: the row's modules, after the start's bits, fill part of one word, and
        // a row is one store, with no carry and no loop over words.
        // Read before the loop: the compiler cannot tell that the pixel stores leave them alone.
        const Word* const rowWords = matrix.row(0);
        const std::int32_t rows = matrix.rows();
        for (std::int32_t i = 0; i < rows; ++i, first += stride) {
            std::uint8_t* const out = first + start.byte;
            const Word light = ~(rowWords[i] >> shift);
            if (static_cast<std::size_t>(imageEnd - out) >= sizeof(Word)) {
                storeHighBytes(out, light, sizeof(Word));
            } else {
                storeHighBytes(out, light, bytes);
            }
        }
        return;
    }
    for (std::int32_t i = 0; i < matrix.rows(); ++i, first += stride) {
        const Word* const row = matrix.row(i);
        std::uint8_t* const out = first + start.byte;
        Word carried = 0;
        for (std::size_t k = 0, done = 0; done < bytes; ++k, done += sizeof(Word)) {
            // The last modules may be shifted out of the row's last word into one more.
            const Word word = k < words ? row[k] : 0;
            const Word shifted = (word >> shift) | carried;
            // In two steps, so that a shift of 0 carries nothing instead of shifting by the
            // word's width.
            carried = (word << (wordBits - 1 - shift)) << 1;
            const auto room = static_cast<std::size_t>(imageEnd - (out + done));
            storeHighBytes(out + done, ~shifted, room < sizeof(Word) ? bytes - done : sizeof(Word));
        }
    }
}

// Widened modules: pixels fill a word from its top down and leave a word at a time once it is
// full, into each of the module row's pixel rows: the many pixels of a few modules cost a
// store per pixel row, not one per byte and a copy of the row. Every full word holds pixels of
// the row, so no store passes the row's end.
class WordWriter {
public:
    // The bits of the rows before start are quiet zone: light.
    WordWriter(std::uint8_t* row, RowStart start, std::size_t stride, std::int32_t rows)
        : out(row + start.byte), rowStride(stride), rowCount(rows), free(wordBits - start.bit),
          acc(start.bit == 0 ? 0 : ~Word{0} << free) {}

    // Appends the low `count` bits of bits: 1 to 56, and at most wordBits for a Word.
    template <class Bits>
    void put(Bits bits, std::int32_t count) {
        if constexpr (sizeof(Bits) > sizeof(Word)) {
            if (count > wordBits) {
                putWord(static_cast<Word>(bits >> wordBits), count - wordBits);
                count = wordBits;
            }
        }
        putWord(static_cast<Word>(bits), count);
    }

    // Writes the bytes begun; the rest of the last one is quiet zone or row padding: light.
    void finish() {
        if (free < wordBits) {
            store(acc | ((Word{1} << free) - 1), (wordBits - free + 7) / 8);
        }
    }

private:
    // Invariant: 1 <= free <= wordBits, the word is stored as soon as it is full.
    void putWord(Word bits, std::int32_t count) {
        if (count < free) {
            free -= count;
            acc |= bits << free;
            return;
        }
        const std::int32_t over = count - free;
        store(acc | (bits >> over), sizeof(Word));
        free = wordBits - over;
        acc = free == wordBits ? 0 : bits << free;
    }

    // The word's top `bytes` bytes in every pixel row.
    void store(Word word, std::int32_t bytes) {
        storeHighBytes(out, word, static_cast<std::size_t>(bytes),
                       static_cast<std::size_t>(rowCount), rowStride);
        out += bytes;
    }

    std::uint8_t* out;
    std::size_t rowStride;
    std::int32_t rowCount;
    std::int32_t free; // low bits of acc not yet filled
    Word acc;
};

// A row's modules widened a nibble at a time through expand, the nibble expansions of
// module size m; whole is the columns in full bytes, tail the 0-7 after them.
template <class Bits>
void putNibbles(WordWriter& writer, LightBytes& lightBytes, const std::array<Bits, 16>& expand,
                std::size_t whole, std::int32_t tail, std::int32_t m) {
    for (std::size_t j = 0; j < whole; j += 8) {
        const std::uint32_t lightBits = lightBytes.take();
        writer.put(expand[lightBits >> 4], 4 * m);
        writer.put(expand[lightBits & 0xF], 4 * m);
    }
    if (tail > 0) {
        // The tail's modules from bit 7 down: the first nibble, whole or cut, then the rest
        // of the second.
        const std::uint32_t lightBits = lightBytes.take();
        const std::int32_t high = tail < 4 ? tail : 4;
        writer.put(static_cast<Bits>(expand[lightBits >> 4] >> ((4 - high) * m)), high * m);
        if (tail > 4) {
            writer.put(static_cast<Bits>(expand[lightBits & 0xF] >> ((8 - tail) * m)),
                       (tail - 4) * m);
        }
    }
}

// A row's modules widened a byte at a time through expand, the byte expansions of module
// size m; whole is the columns in full bytes, tail the 0-7 after them.
void putBytes(WordWriter& writer, LightBytes& lightBytes, const std::array<Word, 256>& expand,
              std::size_t whole, std::int32_t tail, std::int32_t m) {
    for (std::size_t j = 0; j < whole; j += 8) {
        writer.put(expand[lightBytes.take()], 8 * m);
    }
    if (tail > 0) {
        writer.put(expand[lightBytes.take()] >> ((8 - tail) * m), tail * m);
    }
}

// Module sizes whose eight modules widen to a whole fraction of a Word (2, 4 and 8 pixels on a
// 64-bit processor, 2 and 4 on a 32-bit one): a word of pixels is then whole bytes of modules,
// all from one word of the row, widened through the byte expansions and joined by shifts known
// at compile time, with no count of free bits to keep. As at one pixel per module, the words
// are shifted right by the start's bits, the bits shifted out of one carried into the next, and
// each goes into all m pixel rows of its module row; the last, or the carry alone, only as far
// as the row's pixels reach. words is the pixel words a module row makes, and shift the start's
// bits: a std::size_t and a std::int32_t, or std::integral_constants (see paintWholeBytesOf).
// On 32-bit x86 the whole words go out two at a time (storeWordPair).
// Kept out of line, so that each instance has all of the processor's registers to itself.
template <std::int32_t m, class Words, class Shift>
[[gnu::noinline]] void paintWholeBytes(const ModuleBits& matrix, std::size_t startByte, Shift shift,
                                       Words words, std::uint8_t* first, std::size_t stride) {
    constexpr std::int32_t byteBits = 8 * m; // the pixels of eight modules
    constexpr std::size_t bytesPerWord = wordBits / byteBits;
    static_assert(bytesPerWord >= 1 && wordBits % byteBits == 0);
    using PixelRows = std::integral_constant<std::size_t, static_cast<std::size_t>(m)>;
    // The most words of module bytes a row holds.
    constexpr std::size_t maxWords =
        (static_cast<std::size_t>(ModuleBits::maxSide + 7) / 8 + bytesPerWord - 1) / bytesPerWord;
    const std::array<Word, 256>& expand = wordByteExpansions.pixels[m];
    const auto columns = static_cast<std::size_t>(matrix.columns());
    const std::size_t bytes = (static_cast<std::size_t>(shift) + columns * m + 7) / 8;
    // Never more than words (the bytes past them are a part of the carry); bounded here, the
    // loops over them are bounded at compile time in the constant-count instances.
    const std::size_t wholeWords = std::min(bytes / sizeof(Word), std::size_t{words});
    const std::size_t partBytes = bytes % sizeof(Word);
    const Word quietZone = shift == 0 ? 0 : ~Word{0} << (wordBits - shift); // light
    // The row's pixel words and the carry out of the last. The row's bytes reach at most one
    // byte past its words, into the carry, so the word that holds the part bytes is made.
    std::array<Word, maxWords + 1> pixelRow;
    for (std::int32_t i = 0; i < matrix.rows(); ++i, first += stride * m) {
        // The module row's pixel words first, then each into the m pixel rows. Made and stored
        // in one loop, the two ran out of 32-bit x86's registers and kept their state on the
        // stack.
        LightBytes lightBytes(matrix.row(i));
        Word carried = quietZone;
        for (std::size_t k = 0; k < words; ++k) {
            Word pixels = expand[lightBytes.take()];
            if constexpr (bytesPerWord > 1) {
                for (std::size_t b = 1; b < bytesPerWord; ++b) {
                    pixels = pixels << byteBits | expand[lightBytes.take()];
                }
            }
            pixelRow[k] = (pixels >> shift) | carried;
            // In two steps, as at one pixel per module: a shift of 0 carries nothing.
            carried = (pixels << (wordBits - 1 - shift)) << 1;
        }
        // The last modules' pixels shifted out of the last word, then the right quiet zone.
        pixelRow[words] = carried | (~Word{0} >> shift);
        std::uint8_t* const out = first + startByte;
        std::size_t k = 0;
#if defined(__SSE2__) && defined(__i386__)
        for (; k + 2 <= wholeWords; k += 2) {
            storeWordPair(out + k * sizeof(Word), pixelRow[k], pixelRow[k + 1], PixelRows{},
                          stride);
        }
#endif
        for (; k < wholeWords; ++k) {
            storeHighBytes(out + k * sizeof(Word), pixelRow[k], sizeof(Word), PixelRows{}, stride);
        }
        if (partBytes != 0) {
            storeHighBytes(out + wholeWords * sizeof(Word), pixelRow[wholeWords], partBytes,
                           PixelRows{}, stride);
        }
    }
}

// Rows of up to this many pixel words, in the image's default margins, have instances of their
// own (paintWholeBytesOf says why).
constexpr std::size_t maxConstantWords = 4;

// Paints through the instance for rows of `words` pixel words (tried from count up) and the
// default margins' shift: false, painting nothing, when words is over maxConstantWords.
template <std::int32_t m, std::size_t count = 1>
bool paintedWithConstantCounts(const ModuleBits& matrix, std::size_t startByte, std::size_t words,
                               std::uint8_t* first, std::size_t stride) {
    if constexpr (count > maxConstantWords) {
        return false;
    } else {
        if (words == count) {
            using DefaultShift = std::integral_constant<std::int32_t, m % 8>;
            paintWholeBytes<m>(matrix, startByte, DefaultShift{},
                               std::integral_constant<std::size_t, count>{}, first, stride);
            return true;
        }
        return paintedWithConstantCounts<m, count + 1>(matrix, startByte, words, first, stride);
    }
}

// The usual symbols in the image's default margins, one module of quiet zone (m pixels, so
// m % 8 bits into the start's byte), are painted by instances whose word count and shift are
// constants: the loop over the words unrolls whole and the shifts take their counts from the
// instructions. 32-bit x86 shifts by a count known only at run time from one register, and kept
// the rest of its state on the stack for it: these instances paint a 14 x 14 symbol at 4 pixels
// in a third fewer instructions there.
template <std::int32_t m>
void paintWholeBytesOf(const ModuleBits& matrix, RowStart start, std::uint8_t* first,
                       std::size_t stride) {
    constexpr std::size_t bytesPerWord = wordBits / (8 * m);
    const auto columns = static_cast<std::size_t>(matrix.columns());
    // Whole words of module bytes: the row's words hold them, and those past the columns read
    // as light.
    const std::size_t words = ((columns + 7) / 8 + bytesPerWord - 1) / bytesPerWord;
    if (start.bit == m % 8 &&
        paintedWithConstantCounts<m>(matrix, start.byte, words, first, stride)) {
        return;
    }
    paintWholeBytes<m>(matrix, start.byte, start.bit, words, first, stride);
}

// The sizes paintWholeBytes serves, 2, 4 and so on while eight modules' pixels fit a Word:
// false for any other m, else the symbol is painted.
template <std::int32_t size = 2>
bool paintedAsWholeBytes(const ModuleBits& matrix, RowStart start, std::uint8_t* first,
                         std::size_t stride, std::int32_t m) {
    if constexpr (size > maxWordByteModule) {
        return false;
    } else {
        if (m == size) {
            paintWholeBytesOf<size>(matrix, start, first, stride);
            return true;
        }
        return paintedAsWholeBytes<size * 2>(matrix, start, first, stride, m);
    }
}

// Writes a row of modules into all m pixel rows of its module row, all light so far: module j
// covers pixels left + j * m to left + (j + 1) * m - 1, and 1 is light. Eight modules become a
// byte of light bits, widened at once while its pixels fit a Word, else a nibble at a time; the
// largest sizes widen one module at a time, by masking rather than branching on the modules.
void packRowWidened(std::uint8_t* out, const Word* row, std::size_t columns, RowStart start,
                    std::int32_t m, std::size_t stride) {
    WordWriter writer(out, start, stride, m);
    LightBytes lightBytes(row);
    const std::size_t whole = columns & ~std::size_t{7};
    const auto tail = static_cast<std::int32_t>(columns - whole);
    const auto size = static_cast<std::size_t>(m);
    if (m <= maxWordByteModule) {
        putBytes(writer, lightBytes, wordByteExpansions.pixels[size], whole, tail, m);
    } else if (m <= maxWordNibbleModule) {
        putNibbles(writer, lightBytes, wordNibbleExpansions.pixels[size], whole, tail, m);
    } else if (m <= maxNibbleModule) {
        putNibbles(writer, lightBytes, wideNibbleExpansions.pixels[size], whole, tail, m);
    } else {
        const std::uint64_t light = (std::uint64_t{1} << m) - 1;
        const auto putModules = [&](std::uint32_t lightBits, std::int32_t count) {
            for (std::int32_t k = 0; k < count; ++k) {
                const std::uint64_t isLight = (lightBits >> (7 - k)) & 1;
                writer.put(light & (0 - isLight), m);
            }
        };
        for (std::size_t j = 0; j < whole; j += 8) {
            putModules(lightBytes.take(), 8);
        }
        if (tail > 0) {
            putModules(lightBytes.take(), tail);
        }
    }
    writer.finish();
}

// The same for any module size: one rectangle per run of dark modules.
void fillDarkRuns(Raster& raster, const ModuleBits& matrix, std::int32_t i, std::int64_t left,
                  std::int32_t y0, std::int32_t m) {
    for (std::int32_t j = 0; j < matrix.columns();) {
        if (!matrix.at(i, j)) {
            ++j;
            continue;
        }
        const std::int32_t runStart = j;
        while (j < matrix.columns() && matrix.at(i, j)) {
            ++j;
        }
        const auto x0 = static_cast<std::int32_t>(left + std::int64_t{runStart} * m);
        const auto x1 = static_cast<std::int32_t>(left + std::int64_t{j} * m);
        raster.fillRect(x0, y0, x1, y0 + 1, 0);
    }
}

void checkModules(const ModuleBits& matrix, const ImageGeometry& geometry) {
    if (matrix.rows() != geometry.rows() || matrix.columns() != geometry.columns()) {
        throw std::invalid_argument("module matrix of another size");
    }
}

// Into an all-light raster of the geometry's size, whose sizes the callers have checked. Kept
// out of its callers: optimised together with the rest of a generation, its row loops shared
// 32-bit x86's few registers with the whole pipeline and kept their pointers on the stack.
[[gnu::noinline]] void paintModules(const ModuleBits& matrix, const ImageGeometry& geometry,
                                    Raster& raster) {
    const std::int32_t m = geometry.moduleSize();
    const auto columns = static_cast<std::size_t>(matrix.columns());
    const auto stride = static_cast<std::size_t>(raster.stride);
    // Every coordinate lies inside the image, so it fits 32 bits, and none is negative.
    const auto left = static_cast<std::size_t>(geometry.left());
    const RowStart start{left / 8, static_cast<std::int32_t>(left % 8)};
    std::uint8_t* first = raster.pixels.get() + static_cast<std::size_t>(geometry.top()) * stride;
    if (m == 1) {
        paintAtOnePixel(matrix, start, first, stride, raster.pixels.get() + raster.byteCount());
        return;
    }
    if (paintedAsWholeBytes(matrix, start, first, stride, m)) {
        return;
    }
    for (std::int32_t i = 0; i < matrix.rows();
         ++i, first += stride * static_cast<std::size_t>(m)) {
        if (m <= maxPackedModule) {
            packRowWidened(first, matrix.row(i), columns, start, m, stride);
            continue;
        }
        // The largest modules paint their first pixel row by rectangles, copied to the others:
        // the same pixels as one square per module.
        fillDarkRuns(raster, matrix, i, geometry.left(), geometry.top() + i * m, m);
        for (std::int32_t dy = 1; dy < m; ++dy) {
            std::memcpy(first + static_cast<std::size_t>(dy) * stride, first, stride);
        }
    }
}

} // namespace

std::unique_ptr<Raster> SymbolRenderer::render(const ModuleMatrix& matrix,
                                               const ImageGeometry& geometry) const {
    const ModuleView view = matrix.view();
    if (view.rows != geometry.rows() || view.columns != geometry.columns() ||
        (view.modules == nullptr && view.rows != 0 && view.columns != 0)) {
        throw std::invalid_argument("module matrix without its modules or of another size");
    }
    ModuleBits bits;
    bits.assign(view);
    auto raster = std::make_unique<Raster>(geometry.width(), geometry.height());
    paintModules(bits, geometry, *raster);
    return raster;
}

void SymbolRenderer::paint(const ModuleBits& modules, const ImageGeometry& geometry,
                           Raster& raster) const {
    checkModules(modules, geometry);
    if (raster.width != geometry.width() || raster.height != geometry.height() ||
        raster.pixels == nullptr) {
        throw std::invalid_argument("raster of another size than the geometry, or without pixels");
    }
    paintModules(modules, geometry, raster);
}

} // namespace svx
