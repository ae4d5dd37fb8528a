// SPDX-License-Identifier: Apache-2.0
// The generation pipeline: parameters and message in, the symbol's image out.
#pragma once

#include "params/EncoderGenParams.h"
#include "params/GenParamList.h"
#include "params/GenParamRecord.h"
#include "symbol/CodewordStream.h"
#include "symbol/ImageRecord.h"

#include <cstdint>
#include <span>

namespace svx {

// The rounding of a length times a resolution to whole pixels: the product and product + 0.5
// in double precision, truncated toward zero. Throws DataMatrixEncoderException `failure` when
// the product is not finite or the result does not fit a signed 32-bit integer.
std::int32_t roundToPixels(double length, double resolution, std::int32_t failure);

// One generation allocates only the image's pixel array, when the byte strings of the
// parameters it reads are short (see GenParamRecords), however many records there are;
// everything else lives on the stack, at most 16 KiB of it, or in constant tables.
class SymbolGenerator {
public:
    virtual ~SymbolGenerator() = default;

    // On success record describes a new pixel array (new[], byteCount bytes) that the caller
    // owns. Throws DataMatrixEncoderException (RESOLUTION, WIDTH, HEIGHT, XSYMWIDTH,
    // MESSAGE_TOO_BIG, IMAGE_TOO_SMALL), what the parameter reads throw, and allocation
    // failures; record is then untouched and nothing is left allocated. The image is judged
    // by ImageGeometry for the chosen size before its pixels are allocated: a default side
    // beyond 32 bits (WIDTH, HEIGHT), then the quiet zone (IMAGE_TOO_SMALL), then a byte count
    // beyond 32 bits (HEIGHT).
    void run(MessageBytes message, const GenParamList& params, ImageRecord& record) const;
    // The same over the host's records, copied once (by the dialect reader) rather than first
    // into a list of their own; throws what building a GenParamList of them throws, too.
    void run(MessageBytes message, std::span<const GenParamRecord> records,
             ImageRecord& record) const;
};

} // namespace svx
