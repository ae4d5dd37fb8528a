// The byte sequences that encodation reads and writes.
//
// Vocabulary of encodation: a message is the host's bytes, read only; a codeword is one
// 8-bit symbol character of the stream; a value is one 0-39 unit of the C40, Text or X12
// schemes, three of which pack into two codewords.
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
