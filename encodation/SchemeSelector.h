// SPDX-License-Identifier: Apache-2.0
// Picks the winning scheme: the smallest symbol, with a fixed preference at equal size.
#pragma once

#include "encodation/EncodationScheme.h"

namespace svx {

class SchemeSelector {
public:
    // The five schemes after each has encoded the same message.
    struct Candidates {
        const EncodationScheme& ascii;
        const EncodationScheme& base256;
        const EncodationScheme& c40;
        const EncodationScheme& text;
        const EncodationScheme& x12;
    };

    virtual ~SchemeSelector() = default;

    // The encoded scheme with the smallest size index. At equal size ASCII wins, then Base
    // 256, then Text, C40 and X12; but C40 before Text when neither ASCII nor Base 256 encoded
    // (the source's table says why). Throws DataMatrixEncoderException MESSAGE_TOO_BIG when no
    // scheme encoded.
    const EncodationScheme& select(const Candidates& candidates) const;
};

} // namespace svx
