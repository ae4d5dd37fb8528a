// SPDX-License-Identifier: Apache-2.0
// The shared encode of the triplet schemes C40, Text and X12: values, triplets, end of data.
#pragma once

#include "encodation/TripletCharset.h"
#include "symbol/CodewordBuffer.h"
#include "symbol/CodewordStream.h" // MessageBytes
#include "symbol/SymbolAttributes.h"

#include <cstdint>

namespace svx {

class TripletPacker {
public:
    virtual ~TripletPacker() = default;

    // Encodes the whole message in charset's scheme into stream, which the caller has emptied.
    // Returns true when the message fits a square symbol; the stream is then padded to the
    // capacity of sizeIndex. sizeIndex is written only once packing reached a size lookup.
    // With a sizeToBeat below 24, false, having written nothing, as soon as the message's
    // cheapest possible cost needs that size or a larger one.
    bool encode(MessageBytes message, const TripletCharset& charset, CodewordBuffer& stream,
                std::int32_t& sizeIndex,
                std::int32_t sizeToBeat = SymbolAttributes::squareSizeCount) const;
};

} // namespace svx
