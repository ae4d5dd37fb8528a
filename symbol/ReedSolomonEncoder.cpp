// Field tables, the per-block division by the generator polynomial, and the interleave.
#include "symbol/ReedSolomonEncoder.h"

#include "symbol/GeneratorPolynomials.h"
#include "symbol/SymbolAttributes.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace svx {
namespace {

// The most data codewords in one block of any size (120 x 120: 1050 / 6).
constexpr std::size_t maxBlockData = 175;

constexpr bool blocksFitTheRegister() {
    for (std::int32_t i = 0; i < SymbolAttributes::squareSizeCount; ++i) {
        const std::int32_t blocks = SymbolAttributes::blocks(i);
        if ((SymbolAttributes::dataCodewords(i) + blocks - 1) / blocks >
            static_cast<std::int32_t>(maxBlockData)) {
            return false;
        }
    }
    return true;
}
static_assert(blocksFitTheRegister());

// Product rows are XORed into the register eight bytes at a time; a row is padded with zeros
// to whole words, which leave the register's later entries unchanged.
constexpr std::size_t rowBytes = (GeneratorPolynomial::maxLength + 7) / 8 * 8;

void xorWords(std::uint8_t* target, const std::uint8_t* row, std::size_t words) {
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, target + 8 * w, 8);
        std::memcpy(&b, row + 8 * w, 8);
        a ^= b;
        std::memcpy(target + 8 * w, &a, 8);
    }
}

} // namespace

ReedSolomonEncoder::ReedSolomonEncoder() {
    logTable.fill(0);
    std::int32_t a = 1;
    for (std::int32_t i = 0; i < 255; ++i) {
        antilogTable[static_cast<std::size_t>(i)] = a;
        logTable[static_cast<std::size_t>(a)] = i;
        a <<= 1;
        if (a > 255) {
            a ^= 301;
        }
    }
}

std::uint8_t ReedSolomonEncoder::multiply(std::uint8_t x, std::uint8_t y) const {
    if (x == 0 || y == 0) {
        return 0;
    }
    std::int32_t s = logTable[x] + logTable[y];
    if (s > 254) {
        s -= 255;
    }
    return static_cast<std::uint8_t>(antilogTable[static_cast<std::size_t>(s)]);
}

void ReedSolomonEncoder::appendErrorCorrection(CodewordStream& codewords,
                                               std::int32_t sizeIndex) const {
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
    codewords.resize(codewords.size() + static_cast<std::size_t>(eccCount), 0);

    const std::int32_t n = eccCount / blockCount;
    const GeneratorPolynomial& g = GeneratorPolynomials::forLength(n);
    const auto un = static_cast<std::size_t>(n);

    // The antilogarithms twice over, so that a sum of two logarithms (at most 508) indexes it
    // without reduction: the same products as multiply(), one read each.
    std::array<std::uint8_t, 510> exp2;
    for (std::size_t i = 0; i < exp2.size(); ++i) {
        exp2[i] = static_cast<std::uint8_t>(antilogTable[i % 255]);
    }

    // For large symbols, every product f * g[t] for all 256 feedback values f, made once per
    // call (256 x n products) and then read row by row; below 256 data codewords computing
    // each product directly is cheaper.
    const bool useProductRows = dataCount > 256;
    const std::size_t words = (un + 7) / 8;
    std::array<std::array<std::uint8_t, rowBytes>, 256> productRows;
    if (useProductRows) {
        for (std::size_t f = 1; f < 256; ++f) {
            const std::size_t logF = static_cast<std::size_t>(logTable[f]);
            for (std::size_t t = 0; t < un; ++t) {
                productRows[f][t] = exp2[logF + g.logs[t]];
            }
            for (std::size_t t = un; t < words * 8; ++t) {
                productRows[f][t] = 0;
            }
        }
    }

    std::uint8_t* const cw = codewords.data();
    for (std::int32_t b = 0; b < blockCount; ++b) {
        // 144 x 144 shares 1558 codewords out as 8 blocks of 156 and 2 of 155.
        const std::int32_t d = dataCount / blockCount +
                               (sizeIndex == SymbolAttributes::largestSquare && b < 8 ? 1 : 0);
        // The register slides along r instead of shifting: before data codeword k it is
        // r[k .. k + n - 1], and r[k + n] onwards are still 0, its entries to come.
        std::array<std::uint8_t, maxBlockData + 1 + rowBytes> r{};
        const auto ud = static_cast<std::size_t>(d);
        for (std::size_t k = 0; k < ud; ++k) {
            const std::uint8_t f =
                cw[static_cast<std::size_t>(b) + k * static_cast<std::size_t>(blockCount)] ^ r[k];
            if (f == 0) {
                continue; // the register only shifts
            }
            std::uint8_t* const next = r.data() + k + 1;
            if (useProductRows) {
                xorWords(next, productRows[f].data(), words);
            } else {
                const std::size_t logF = static_cast<std::size_t>(logTable[f]);
                for (std::size_t t = 0; t < un; ++t) {
                    next[t] ^= exp2[logF + g.logs[t]];
                }
            }
        }
        for (std::size_t t = 0; t < un; ++t) {
            cw[static_cast<std::size_t>(dataCount + b) + t * static_cast<std::size_t>(blockCount)] =
                r[ud + t];
        }
    }
}

} // namespace svx
