// Field tables, the per-block division by the generator polynomial, and the interleave.
#include "symbol/ReedSolomonEncoder.h"

#include "symbol/GeneratorPolynomials.h"
#include "symbol/SymbolAttributes.h"

#include <cstddef>

namespace svx {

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
    const std::int32_t dataCount = SymbolAttributes::dataCodewords(sizeIndex);
    const std::int32_t eccCount = SymbolAttributes::eccCodewords(sizeIndex);
    const std::int32_t blockCount = SymbolAttributes::blocks(sizeIndex);
    codewords.resize(codewords.size() + static_cast<std::size_t>(eccCount), 0);

    const std::int32_t n = eccCount / blockCount;
    const GeneratorPolynomial& g = GeneratorPolynomials::forLength(n);

    // The antilogarithms twice over, so that a sum of two logarithms (at most 508) indexes it
    // without reduction; same products as multiply(), one read each.
    std::array<std::uint8_t, 510> exp2{};
    for (std::size_t i = 0; i < exp2.size(); ++i) {
        exp2[i] = static_cast<std::uint8_t>(antilogTable[i % 255]);
    }

    std::uint8_t* const cw = codewords.data();
    for (std::int32_t b = 0; b < blockCount; ++b) {
        // 144 x 144 shares 1558 codewords out as 8 blocks of 156 and 2 of 155.
        const std::int32_t d = dataCount / blockCount +
                               (sizeIndex == SymbolAttributes::largestSquare && b < 8 ? 1 : 0);
        // The register e[0..n-1] in a local copy; it starts at 0 like the appended codewords.
        std::array<std::uint8_t, GeneratorPolynomial::maxLength> e{};
        for (std::int32_t k = 0; k < d; ++k) {
            const std::uint8_t f = cw[b + k * blockCount] ^ e[0];
            if (f == 0) {
                // Zero feedback: the register only shifts.
                for (std::int32_t t = 0; t + 1 < n; ++t) {
                    e[static_cast<std::size_t>(t)] = e[static_cast<std::size_t>(t + 1)];
                }
                e[static_cast<std::size_t>(n - 1)] = 0;
                continue;
            }
            const std::int32_t logF = logTable[f];
            for (std::int32_t t = 0; t + 1 < n; ++t) {
                e[static_cast<std::size_t>(t)] =
                    e[static_cast<std::size_t>(t + 1)] ^
                    exp2[static_cast<std::size_t>(logF + g.logs[static_cast<std::size_t>(t)])];
            }
            e[static_cast<std::size_t>(n - 1)] =
                exp2[static_cast<std::size_t>(logF + g.logs[static_cast<std::size_t>(n - 1)])];
        }
        for (std::int32_t t = 0; t < n; ++t) {
            cw[dataCount + b + t * blockCount] = e[static_cast<std::size_t>(t)];
        }
    }
}

} // namespace svx
