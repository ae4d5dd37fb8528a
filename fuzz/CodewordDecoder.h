// SPDX-License-Identifier: Apache-2.0
// An independent reader of ECC 200 data codewords, the oracle of the encoder fuzzer.
//
// It reads what a scanner reads after error correction: ASCII with its latches to C40, Text,
// X12 and Base 256, as ISO/IEC 16022 defines them, and then checks that every codeword after
// the end of data is the pad the standard prescribes for its position.
#pragma once

#include "symbol/CodewordStream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace svx::fuzz {

struct DecodedData {
    std::vector<std::uint8_t> bytes; // the message, or what was read before the error
    std::string error;               // empty when the codewords decode cleanly
};

// Decodes the data codewords of one symbol (exactly its data capacity).
DecodedData decodeCodewords(const CodewordStream& codewords);

} // namespace svx::fuzz
