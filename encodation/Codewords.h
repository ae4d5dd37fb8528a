// SPDX-License-Identifier: Apache-2.0
// The codewords with a meaning of their own, named once for every encodation scheme.
#pragma once

#include <cstdint>

namespace svx::codeword {

// ASCII: a byte b below 128 is the codeword b + 1; the digit pair 00-99 is 130 + its value;
// a byte from 128 is upperShift, then b - 127.
inline constexpr std::uint8_t firstDigitPair = 130;
inline constexpr std::uint8_t upperShift = 235;

// The first pad codeword after the data; the pads after it are randomised by position.
inline constexpr std::uint8_t pad = 129;

// Latches from ASCII into another scheme, and back from the triplet schemes.
inline constexpr std::uint8_t latchToC40 = 230;
inline constexpr std::uint8_t latchToBase256 = 231;
inline constexpr std::uint8_t latchToX12 = 238;
inline constexpr std::uint8_t latchToText = 239;
inline constexpr std::uint8_t unlatch = 254;

} // namespace svx::codeword
