// SPDX-License-Identifier: Apache-2.0
// Scheme selection: runs every encodation scheme and keeps the one with the smallest symbol.
#pragma once

#include "symbol/CodewordBuffer.h"
#include "symbol/CodewordStream.h" // MessageBytes

#include <cstdint>

namespace svx {

class DataMatrixEncoder {
public:
    virtual ~DataMatrixEncoder() = default;

    // Fills codewords with the winning scheme's padded data codewords and sizeIndex with its
    // size index, allocating nothing. Throws DataMatrixEncoderException MESSAGE_TOO_BIG when
    // no scheme fits the message into a square symbol; codewords and sizeIndex then keep what
    // they held.
    void encode(MessageBytes message, CodewordBuffer& codewords, std::int32_t& sizeIndex) const;
};

} // namespace svx
