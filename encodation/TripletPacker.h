// The shared encode of the triplet schemes C40, Text and X12: values, triplets, end of data.
#pragma once

#include "encodation/CharValues.h"
#include "encodation/CodewordStream.h"
#include "encodation/TripletCharset.h"

#include <cstdint>
#include <span>

namespace svx {

class TripletPacker {
public:
    virtual ~TripletPacker() = default;

    // Encodes the whole message in charset's scheme into stream, which the caller has emptied.
    // Returns true when the message fits a square symbol; the stream is then padded to the
    // capacity of sizeIndex. sizeIndex is written only once packing reached a size lookup.
    bool encode(MessageBytes message, const TripletCharset& charset, CodewordStream& stream,
                std::int32_t& sizeIndex) const;

    // The packing and end-of-data steps over the values of a whole message: the latch, the
    // triplets of the packed characters, then the leftover characters in ASCII.
    bool pack(std::span<const CharValues> chars, std::uint8_t latch, CodewordStream& stream,
              std::int32_t& sizeIndex) const;
};

} // namespace svx
