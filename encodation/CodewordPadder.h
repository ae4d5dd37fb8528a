// SPDX-License-Identifier: Apache-2.0
// Fills a codeword stream up to the data capacity of its symbol size.
#pragma once

#include "symbol/CodewordBuffer.h"

#include <cstdint>

namespace svx {

class CodewordPadder {
public:
    virtual ~CodewordPadder() = default;

    // Appends pad codewords until the stream holds dataCodewords of sizeIndex: first 129, then
    // the 253-state randomised pads of ISO/IEC 16022. The caller guarantees that sizeIndex
    // holds the stream's current length.
    void pad(CodewordBuffer& stream, std::int32_t sizeIndex) const;
};

} // namespace svx
