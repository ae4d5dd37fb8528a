// SPDX-License-Identifier: Apache-2.0
// The byte sequences of a generation: the message it reads and the codewords it builds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace svx {

// Codewords in stream order: data codewords, then pad codewords, then error correction.
using CodewordStream = std::vector<std::uint8_t>;

// A message as the encoders see it: any bytes, no terminator.
using MessageBytes = std::span<const std::uint8_t>;

} // namespace svx
