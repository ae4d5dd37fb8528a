// The shared encode of the triplet schemes C40, Text and X12: values, triplets, end of data.
#pragma once

#include "encodation/TripletCharset.h"
#include "symbol/CodewordBuffer.h"
#include "symbol/CodewordStream.h"

#include <cstdint>

namespace svx {

class TripletPacker {
public:
    virtual ~TripletPacker() = default;

    // Encodes the whole message in charset's scheme into stream, which the caller has emptied.
    // Returns true when the message fits a square symbol; the stream is then padded to the
    // capacity of sizeIndex. sizeIndex is written only once packing reached a size lookup.
    bool encode(MessageBytes message, const TripletCharset& charset, CodewordStream& stream,
                std::int32_t& sizeIndex) const;
    bool encode(MessageBytes message, const TripletCharset& charset, CodewordBuffer& stream,
                std::int32_t& sizeIndex) const;
};

} // namespace svx
