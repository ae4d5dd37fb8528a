// SPDX-License-Identifier: Apache-2.0
// The per-block division by the generator polynomial, and the interleave.
#include "symbol/ReedSolomonEncoder.h"

#include "symbol/GaloisField.h"
#include "symbol/GeneratorPolynomials.h"
#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__) && defined(__i386__)
#include <emmintrin.h>
#endif

namespace svx {
namespace {

// The register of one block is held in 64-bit words, register entry t in bits 8 (t % 8) up of
// word t / 8, so that it shifts by one entry with word shifts and takes a product row with
// word XORs; the longest block length, 68, needs nine words. On 32-bit x86 with SSE2 the
// entries from 8 on are held in 16-byte vectors instead (divideBlock says why).
constexpr std::size_t maxWords = (GeneratorPolynomial::maxLength + 7) / 8;
#if defined(__SSE2__) && defined(__i386__)
constexpr bool vectorRegister = true;
#else
constexpr bool vectorRegister = false;
#endif
// The words of a register of `words` words, and so of its product rows; with vectors, entries
// 8 on start at word 2, a 16-byte boundary, and fill whole vectors.
constexpr std::size_t rowWordsFor(std::size_t words) {
    return vectorRegister ? 2 + 2 * (words / 2) : words;
}
constexpr std::size_t wordOfEntry(std::size_t t) {
    return vectorRegister && t >= 8 ? t / 8 + 1 : t / 8;
}

// For one generator polynomial, the row of products f * g[t] (t = 0 .. n - 1) for every
// feedback value f, laid out like the register and zero beyond n, which leaves the register's
// entries past its length at 0. Row 0 is all zeros. Made by the compiler: read-only data, one
// table per polynomial, 256 rows of its own register's width.
template <std::size_t index>
struct ProductRows {
    static constexpr std::size_t length =
        static_cast<std::size_t>(GeneratorPolynomials::lengths[index]);
    static constexpr std::size_t words = (length + 7) / 8;
    static constexpr std::size_t rowWords = rowWordsFor(words);

    alignas(16) std::array<std::uint64_t, 256 * rowWords> rows{};

    constexpr ProductRows() {
        const GeneratorPolynomial& g = GeneratorPolynomials::all()[index];
        for (std::size_t f = 1; f < 256; ++f) {
            const std::size_t logF = galoisField.log[f];
            for (std::size_t t = 0; t < length; ++t) {
                const std::uint64_t product = galoisField.antilog[logF + g.logs[t]];
                rows[f * rowWords + wordOfEntry(t)] |= product << (8 * (t % 8));
            }
        }
    }
};

template <std::size_t index>
constexpr ProductRows<index> productRows{};

template <std::size_t... indices>
constexpr auto productRowLookup(std::index_sequence<indices...>) {
    return std::array<const std::uint64_t*, sizeof...(indices)>{
        productRows<indices>.rows.data()...};
}

// Each polynomial's rows, by its index in GeneratorPolynomials::all().
constexpr auto productRowsByIndex =
    productRowLookup(std::make_index_sequence<GeneratorPolynomials::count>{});

// The division of one block's data codewords (every stride-th from data) by the generator
// polynomial, with a register of `words` words; the n remainder codewords go to every
// stride-th from out. The register shifts and takes its product row in registers of the
// processor, so that no step waits for the previous one's stores.
#if defined(__SSE2__) && defined(__i386__)
// 32-bit x86 has too few registers for nine words (and shifts a 64-bit word in several steps),
// so there the register past its first word is held in SSE2 vectors, at most four of them:
// entry 8 + 16 v + i in byte i of vector v. The first word stays in general registers, as two
// 32-bit halves, since it alone decides the next feedback value: a vector would be slower to
// read it from, and so would a 64-bit value, which the compiler keeps in a vector register.
// With 64-bit registers the words are faster, so the vectors are only used here.
template <std::size_t words>
void divideBlock(const std::uint8_t* data, std::size_t count, std::size_t stride,
                 const std::uint64_t* products, std::uint8_t* out, std::size_t n) {
    constexpr std::size_t vectors = words / 2;
    std::uint32_t firstLow = 0;  // entries 0-3 of the register
    std::uint32_t firstHigh = 0; // entries 4-7
    __m128i rest[vectors + 1];   // a plain array: std::array would drop the type's alignment
    for (__m128i& v : rest) {
        v = _mm_setzero_si128();
    }
    for (std::size_t k = 0; k < count; ++k) {
        const auto f = static_cast<std::uint8_t>(data[k * stride] ^ firstLow);
        const std::uint64_t* const row = products + f * rowWordsFor(words);
        const auto* const rowRest = reinterpret_cast<const __m128i*>(row + 2);
        const std::uint32_t carry = static_cast<std::uint8_t>(_mm_cvtsi128_si32(rest[0]));
        const std::uint64_t rowFirst = row[0];
        firstLow = ((firstLow >> 8) | (firstHigh << 24)) ^ static_cast<std::uint32_t>(rowFirst);
        firstHigh = ((firstHigh >> 8) | (carry << 24)) ^ static_cast<std::uint32_t>(rowFirst >> 32);
        for (std::size_t v = 0; v < vectors; ++v) {
            const __m128i shifted =
                _mm_or_si128(_mm_srli_si128(rest[v], 1), _mm_slli_si128(rest[v + 1], 15));
            rest[v] = _mm_xor_si128(shifted, _mm_load_si128(rowRest + v));
        }
    }
    std::array<std::uint8_t, 8 + 16 * vectors> remainder;
    std::memcpy(remainder.data(), &firstLow, 4);
    std::memcpy(remainder.data() + 4, &firstHigh, 4);
    for (std::size_t v = 0; v < vectors; ++v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(remainder.data() + 8 + 16 * v), rest[v]);
    }
    for (std::size_t t = 0; t < n; ++t) {
        out[t * stride] = remainder[t];
    }
}
#else
template <std::size_t words>
void divideBlock(const std::uint8_t* data, std::size_t count, std::size_t stride,
                 const std::uint64_t* products, std::uint8_t* out, std::size_t n) {
    std::array<std::uint64_t, words> reg{};
    for (std::size_t k = 0; k < count; ++k) {
        const auto f = static_cast<std::uint8_t>(data[k * stride] ^ reg[0]);
        const std::uint64_t* const row = products + f * rowWordsFor(words);
        for (std::size_t w = 0; w < words; ++w) {
            const std::uint64_t carry = w + 1 < words ? reg[w + 1] << 56 : 0;
            reg[w] = ((reg[w] >> 8) | carry) ^ row[w];
        }
    }
    for (std::size_t t = 0; t < n; ++t) {
        out[t * stride] = static_cast<std::uint8_t>(reg[t / 8] >> (8 * (t % 8)));
    }
}
#endif

using BlockDivision = void (*)(const std::uint8_t*, std::size_t, std::size_t, const std::uint64_t*,
                               std::uint8_t*, std::size_t);

template <std::size_t... counts>
constexpr auto blockDivisionLookup(std::index_sequence<counts...>) {
    // Entry w - 1 divides with w words.
    return std::array<BlockDivision, sizeof...(counts)>{&divideBlock<counts + 1>...};
}

constexpr auto blockDivisionByWords = blockDivisionLookup(std::make_index_sequence<maxWords>{});

// What the division of one square size's blocks takes: its polynomial's product rows and the
// division with its register's width. Every square size's block length has a polynomial.
struct BlockCorrection {
    const std::uint64_t* products;
    BlockDivision divide;
    std::size_t length; // n, the error-correction codewords per block
};

constexpr auto correctionBySize = [] {
    std::array<BlockCorrection, SymbolAttributes::squareSizeCount> bySize{};
    for (std::int32_t i = 0; i < SymbolAttributes::squareSizeCount; ++i) {
        const auto n = static_cast<std::size_t>(SymbolAttributes::eccPerBlock(i));
        std::size_t index = 0;
        while (static_cast<std::size_t>(GeneratorPolynomials::lengths[index]) != n) {
            ++index;
        }
        bySize[static_cast<std::size_t>(i)] = {productRowsByIndex[index],
                                               blockDivisionByWords[(n + 7) / 8 - 1], n};
    }
    return bySize;
}();

// The sequence checked, grown by the error-correction codewords, then filled.
void appendTo(SymbolCodewords& codewords, std::int32_t sizeIndex) {
    // The pipeline never breaks these; the checks keep a faulty caller from writing out of
    // bounds.
    if (sizeIndex < 0 || sizeIndex >= SymbolAttributes::squareSizeCount) {
        throw std::out_of_range("no square symbol of this size index");
    }
    const std::int32_t dataCount = SymbolAttributes::dataCodewords(sizeIndex);
    if (codewords.size() != static_cast<std::size_t>(dataCount)) {
        throw std::length_error("codeword sequence is not the symbol's data capacity");
    }
    const std::int32_t eccCount = SymbolAttributes::eccCodewords(sizeIndex);
    const std::int32_t blockCount = SymbolAttributes::blocks(sizeIndex);
    // Every codeword added is written by its block's division below.
    codewords.resize(codewords.size() + static_cast<std::size_t>(eccCount));

    const BlockCorrection& correction = correctionBySize[static_cast<std::size_t>(sizeIndex)];
    const auto stride = static_cast<std::size_t>(blockCount);

    std::uint8_t* const cw = codewords.data();
    for (std::int32_t b = 0; b < blockCount; ++b) {
        // 144 x 144 shares 1558 codewords out as 8 blocks of 156 and 2 of 155.
        const std::int32_t d = dataCount / blockCount +
                               (sizeIndex == SymbolAttributes::largestSquare && b < 8 ? 1 : 0);
        const auto ub = static_cast<std::size_t>(b);
        correction.divide(cw + ub, static_cast<std::size_t>(d), stride, correction.products,
                          cw + static_cast<std::size_t>(dataCount) + ub, correction.length);
    }
}

} // namespace

void ReedSolomonEncoder::appendErrorCorrection(SymbolCodewords& codewords,
                                               std::int32_t sizeIndex) const {
    appendTo(codewords, sizeIndex);
}

} // namespace svx
