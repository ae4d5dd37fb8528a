// Reed-Solomon error correction of ECC 200, interleaved over the symbol's blocks.
#pragma once

#include "encodation/CodewordStream.h"

#include <array>
#include <cstdint>

namespace svx {

class ReedSolomonEncoder {
public:
    // Builds the field tables of GF(256) with the field polynomial 301 and a = 2.
    ReedSolomonEncoder();
    virtual ~ReedSolomonEncoder() = default;

    // codewords holds exactly dataCodewords of sizeIndex (0-23) on entry and totalCodewords on
    // return: the data codewords unmoved, then every block's error-correction codewords, block
    // b's t-th one at dataCodewords + b + t * blocks. Throws the bare errorCode SYMBOL_SIZE
    // (after appending the zeros) when the size's block length has no generator polynomial;
    // std::out_of_range or std::length_error, touching nothing, for another size index or a
    // sequence of another length.
    virtual void appendErrorCorrection(CodewordStream& codewords, std::int32_t sizeIndex) const;

    // The field product through the tables.
    std::uint8_t multiply(std::uint8_t x, std::uint8_t y) const;
    std::int32_t antilog(std::int32_t i) const { return antilogTable[static_cast<std::size_t>(i)]; }
    std::int32_t log(std::int32_t v) const { return logTable[static_cast<std::size_t>(v)]; }

private:
    std::array<std::int32_t, 255> antilogTable; // entry i: a^i
    std::array<std::int32_t, 256> logTable;     // entry v: i with a^i = v; entry 0 unused
};

} // namespace svx
