// The module squares, painted a pixel row at a time.
#include "symbol/SymbolRenderer.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace svx {
namespace {

// Up to this module size a pixel row is packed through a word, a module at a time at most.
constexpr std::int32_t maxPackedModule = 32;
// Up to this one, four modules at a time: their 4 m pixels fit the 56 bits WordWriter takes.
constexpr std::int32_t maxNibbleModule = 14;

// As many modules as the word has bytes, module b in byte b (from the least significant).
template <class Word>
Word moduleWord(const std::uint8_t* modules) {
    Word v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, modules, sizeof v);
    } else {
        for (std::size_t b = 0; b < sizeof v; ++b) {
            v |= Word{modules[b]} << (8 * b);
        }
    }
    return v;
}

// The light bits of eight modules (each 0 or 1), the first one's as bit 7. The flip makes 1
// light, and a multiplication gathers the low bit of each byte into the top bits without
// carries; a 32-bit processor multiplies 64-bit words in three steps, so there two words of four
// modules do it in two. The byte is returned in a word so that 32-bit x86, short of registers,
// stores and reloads it whole: a byte stored and read back as a word stalls the read.
std::uint32_t lightByte(const std::uint8_t* modules) {
    if constexpr (sizeof(std::uintptr_t) >= 8) {
        const std::uint64_t light = moduleWord<std::uint64_t>(modules) ^ 0x0101010101010101ull;
        return static_cast<std::uint32_t>((light * 0x8040201008040201ull) >> 56);
    } else {
        const auto nibble = [](std::uint32_t light) { return (light * 0x80402010u) >> 28; };
        const std::uint32_t first = moduleWord<std::uint32_t>(modules) ^ 0x01010101u;
        const std::uint32_t second = moduleWord<std::uint32_t>(modules + 4) ^ 0x01010101u;
        return nibble(first) << 4 | nibble(second);
    }
}

// The modules of a row that has fewer than eight, from the most significant bit, the rest
// light.
std::uint32_t shortRowBits(const std::uint8_t* modules, std::size_t count) {
    std::array<std::uint8_t, 8> padded{};
    std::memcpy(padded.data(), modules, count);
    return lightByte(padded.data());
}

// The last count (1-7) of a row's modules, from the most significant bit. A row of eight or
// more reads them with the ones before them, as one word.
std::uint32_t lightTail(const std::uint8_t* row, std::size_t columns, std::size_t count) {
    if (columns < 8) {
        return shortRowBits(row, columns);
    }
    return (lightByte(row + columns - 8) << (8 - count)) & 0xFF;
}

// The 4 m pixels of four modules for each pattern of their light bits (most significant
// first), for module sizes 1 to maxNibbleModule: each light bit widened to m light pixels.
struct NibbleExpansions {
    std::array<std::array<std::uint64_t, 16>, maxNibbleModule + 1> pixels{};

    constexpr NibbleExpansions() {
        for (std::int32_t m = 1; m <= maxNibbleModule; ++m) {
            const std::uint64_t module = (std::uint64_t{1} << m) - 1;
            for (std::uint32_t pattern = 0; pattern < 16; ++pattern) {
                std::uint64_t bits = 0;
                for (std::int32_t k = 0; k < 4; ++k) {
                    bits = (bits << m) | ((pattern >> (3 - k)) & 1 ? module : 0);
                }
                pixels[static_cast<std::size_t>(m)][pattern] = bits;
            }
        }
    }
};

constexpr NibbleExpansions nibbleExpansions;

// Where the symbol starts in each pixel row it covers: the byte, and the bits of it before
// the first module, which are quiet zone. The same for every row of one image.
struct RowStart {
    std::size_t byte;
    std::int32_t bit; // 0-7
};

// One pixel per module: bits go into the low end of an accumulator and leave as whole bytes
// from its top, most significant first; only the `pending` low bits are still unwritten, so
// the bits above them need no clearing. Eight modules and seven pending bits fit 32 bits.
class BitWriter {
public:
    // The bits of the row before start are quiet zone: light.
    BitWriter(std::uint8_t* row, RowStart start)
        : out(row + start.byte), pending(start.bit), acc((std::uint32_t{1} << pending) - 1) {}

    // Appends the low `count` (at most 8) bits of bits.
    void put(std::uint32_t bits, std::int32_t count) {
        acc = (acc << count) | bits;
        pending += count;
        if (pending >= 8) {
            pending -= 8;
            *out++ = static_cast<std::uint8_t>(acc >> pending);
        }
    }

    // Appends eight bits: exactly one byte leaves, and pending stays as it was.
    void putByte(std::uint8_t bits) {
        acc = (acc << 8) | bits;
        *out++ = static_cast<std::uint8_t>(acc >> pending);
    }

    // The rest of the last byte is quiet zone or row padding: light.
    void finish() {
        if (pending > 0) {
            *out = static_cast<std::uint8_t>((acc << (8 - pending)) | (0xFFu >> pending));
        }
    }

private:
    std::uint8_t* out;
    std::int32_t pending;
    std::uint32_t acc;
};

// Widened modules: pixels fill a word from its top down and leave a word at a time once it is
// full, into each of the module row's pixel rows: the many pixels of a few modules cost a
// store per pixel row, not one per byte and a copy of the row. Every full word holds pixels of
// the row, so no store passes the row's end. The word is as wide as the processor's registers:
// a 32-bit processor shifts a 64-bit word in several steps.
class WordWriter {
public:
    using Word = std::conditional_t<(sizeof(std::uintptr_t) >= 8), std::uint64_t, std::uint32_t>;
    static constexpr std::int32_t wordBits = 8 * sizeof(Word);

    // The bits of the rows before start are quiet zone: light.
    WordWriter(std::uint8_t* row, RowStart start, std::size_t stride, std::int32_t rows)
        : out(row + start.byte), rowStride(stride), rowCount(rows), free(wordBits - start.bit),
          acc(start.bit == 0 ? 0 : ~Word{0} << free) {}

    // Appends the low `count` (1-56) bits of bits.
    void put(std::uint64_t bits, std::int32_t count) {
        if constexpr (wordBits < 64) {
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

    // The word's top `bytes` bytes, most significant first, in every pixel row.
    void store(Word word, std::int32_t bytes) {
        std::array<std::uint8_t, sizeof(Word)> inOrder;
        for (std::size_t k = 0; k < sizeof(Word); ++k) {
            inOrder[k] = static_cast<std::uint8_t>(word >> (wordBits - 8 - 8 * k));
        }
        std::uint8_t* to = out;
        for (std::int32_t r = 0; r < rowCount; ++r, to += rowStride) {
            if (bytes == sizeof(Word)) {
                std::memcpy(to, inOrder.data(), sizeof(Word));
            } else {
                std::memcpy(to, inOrder.data(), static_cast<std::size_t>(bytes));
            }
        }
        out += bytes;
    }

    std::uint8_t* out;
    std::size_t rowStride;
    std::int32_t rowCount;
    std::int32_t free; // low bits of acc not yet filled
    Word acc;
};

// Writes a row of modules into an all-light pixel row: module j covers pixels left + j * m to
// left + (j + 1) * m - 1, and 1 is light. Eight modules become one byte of light bits, which
// at one pixel per module is written as it is, and otherwise widened a nibble at a time; the
// largest sizes widen one module at a time, by masking rather than branching on the modules.
// One pixel per module, the commonest case, has a function of its own, so that it stays a
// short loop.
void packRowAtOnePixel(std::uint8_t* row, const std::uint8_t* modules, std::size_t columns,
                       RowStart start) {
    BitWriter writer(row, start);
    const std::size_t whole = columns & ~std::size_t{7};
    for (std::size_t j = 0; j < whole; j += 8) {
        writer.putByte(lightByte(modules + j));
    }
    if (whole < columns) {
        const auto count = static_cast<std::int32_t>(columns - whole);
        writer.put(lightTail(modules, columns, columns - whole) >> (8 - count), count);
    }
    writer.finish();
}

// Into all m pixel rows of a module row at once.
void packRowWidened(std::uint8_t* row, const std::uint8_t* modules, std::size_t columns,
                    RowStart start, std::int32_t m, std::size_t stride) {
    WordWriter writer(row, start, stride, m);
    const std::size_t whole = columns & ~std::size_t{7};
    const auto tail = static_cast<std::int32_t>(columns - whole);
    if (m <= maxNibbleModule) {
        const auto& expand = nibbleExpansions.pixels[static_cast<std::size_t>(m)];
        for (std::size_t j = 0; j < whole; j += 8) {
            const std::uint32_t lightBits = lightByte(modules + j);
            writer.put(expand[lightBits >> 4], 4 * m);
            writer.put(expand[lightBits & 0xF], 4 * m);
        }
        if (tail > 0) {
            // The tail's modules from bit 7 down: the first nibble, whole or cut, then the
            // rest of the second.
            const std::uint32_t lightBits = lightTail(modules, columns, columns - whole);
            const std::int32_t high = tail < 4 ? tail : 4;
            writer.put(expand[lightBits >> 4] >> ((4 - high) * m), high * m);
            if (tail > 4) {
                writer.put(expand[lightBits & 0xF] >> ((8 - tail) * m), (tail - 4) * m);
            }
        }
    } else {
        const std::uint64_t light = (std::uint64_t{1} << m) - 1;
        const auto putModules = [&](std::uint32_t lightBits, std::int32_t count) {
            for (std::int32_t k = 0; k < count; ++k) {
                const std::uint64_t isLight = (lightBits >> (7 - k)) & 1;
                writer.put(light & (0 - isLight), m);
            }
        };
        for (std::size_t j = 0; j < whole; j += 8) {
            putModules(lightByte(modules + j), 8);
        }
        if (tail > 0) {
            putModules(lightTail(modules, columns, columns - whole), tail);
        }
    }
    writer.finish();
}

// The same for any module size: one rectangle per run of dark modules.
void fillDarkRuns(Raster& raster, const ModuleView& matrix, std::int32_t i, std::int64_t left,
                  std::int32_t y0, std::int32_t m) {
    for (std::int32_t j = 0; j < matrix.columns;) {
        if (matrix.at(i, j) == 0) {
            ++j;
            continue;
        }
        const std::int32_t runStart = j;
        while (j < matrix.columns && matrix.at(i, j) != 0) {
            ++j;
        }
        const auto x0 = static_cast<std::int32_t>(left + std::int64_t{runStart} * m);
        const auto x1 = static_cast<std::int32_t>(left + std::int64_t{j} * m);
        raster.fillRect(x0, y0, x1, y0 + 1, 0);
    }
}

void checkModules(const ModuleView& matrix, const ImageGeometry& geometry) {
    if (matrix.rows != geometry.rows() || matrix.columns != geometry.columns() ||
        (matrix.modules == nullptr && matrix.rows != 0 && matrix.columns != 0)) {
        throw std::invalid_argument("module matrix without its modules or of another size");
    }
}

// Into an all-light raster of the geometry's size, whose sizes the callers have checked.
void paintModules(const ModuleView& matrix, const ImageGeometry& geometry, Raster& raster) {
    const std::int32_t m = geometry.moduleSize();
    const auto columns = static_cast<std::size_t>(matrix.columns);
    const auto stride = static_cast<std::size_t>(raster.stride);
    // Every coordinate lies inside the image, so it fits 32 bits, and none is negative.
    const auto left = static_cast<std::size_t>(geometry.left());
    const RowStart start{left / 8, static_cast<std::int32_t>(left % 8)};
    std::uint8_t* first = raster.pixels.get() + static_cast<std::size_t>(geometry.top()) * stride;
    if (m == 1) {
        for (std::int32_t i = 0; i < matrix.rows; ++i, first += stride) {
            packRowAtOnePixel(first, matrix.row(i), columns, start);
        }
        return;
    }
    for (std::int32_t i = 0; i < matrix.rows; ++i, first += stride * static_cast<std::size_t>(m)) {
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
    checkModules(matrix.view(), geometry);
    auto raster = std::make_unique<Raster>(geometry.width(), geometry.height());
    paintModules(matrix.view(), geometry, *raster);
    return raster;
}

void SymbolRenderer::paint(const ModuleView& modules, const ImageGeometry& geometry,
                           Raster& raster) const {
    checkModules(modules, geometry);
    if (raster.width != geometry.width() || raster.height != geometry.height() ||
        raster.pixels == nullptr) {
        throw std::invalid_argument("raster of another size than the geometry, or without pixels");
    }
    paintModules(modules, geometry, raster);
}

} // namespace svx
