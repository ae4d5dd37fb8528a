// SPDX-License-Identifier: Apache-2.0
// Reed-Solomon error correction of ECC 200, interleaved over the symbol's blocks.
#pragma once

#include "symbol/CodewordBuffer.h"

#include <cstdint>

namespace svx {

class ReedSolomonEncoder {
public:
    // The field tables of GF(256) (field polynomial 301, a = 2) and each generator
    // polynomial's table of products are constant data the compiler makes; an encoder object
    // holds nothing and costs nothing to make.
    ReedSolomonEncoder() = default;
    virtual ~ReedSolomonEncoder() = default;

    // codewords holds exactly dataCodewords of sizeIndex (0-23) on entry and totalCodewords on
    // return: the data codewords unmoved, then every block's error-correction codewords, block
    // b's t-th one at dataCodewords + b + t * blocks. Throws std::out_of_range or
    // std::length_error, touching nothing, for another size index or a sequence of another
    // length.
    void appendErrorCorrection(SymbolCodewords& codewords, std::int32_t sizeIndex) const;
};

} // namespace svx
