// SPDX-License-Identifier: Apache-2.0
// The ASCII codewords of one byte, for ASCII encodation and the triplet schemes' end of data.
#pragma once

#include "encodation/Codewords.h"

#include <cstddef>
#include <cstdint>

namespace svx {

// How many codewords byte b takes in ASCII, outside a digit pair: 1 below 128, 2 from 128.
constexpr std::size_t asciiLength(std::uint8_t b) noexcept {
    return 1 + (b >> 7);
}

// Writes b's codewords at out, which has room for two, and returns their count: b + 1 below
// 128, the upper shift and b - 127 from 128. Both codewords are written whatever b is, since
// in binary data a branch on the top bit is a coin toss; a second codeword not counted is
// overwritten by the next write or left past the end.
inline std::size_t writeAscii(std::uint8_t* out, std::uint8_t b) noexcept {
    const std::size_t extended = b >> 7;                        // 1 from 128
    const auto mask = static_cast<std::uint8_t>(0u - extended); // all ones from 128
    out[0] = static_cast<std::uint8_t>((codeword::upperShift & mask) | ((b + 1) & ~mask));
    out[1] = static_cast<std::uint8_t>(b - 127);
    return 1 + extended;
}

} // namespace svx
