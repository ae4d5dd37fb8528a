// SPDX-License-Identifier: Apache-2.0
// The abstract base of the five encodation schemes.
//
// Vocabulary of encodation: a message is the host's bytes, read only; a codeword is one
// 8-bit symbol character of the stream; a value is one 0-39 unit of the C40, Text or X12
// schemes, three of which pack into two codewords.
#pragma once

#include "symbol/CodewordBuffer.h"
#include "symbol/CodewordStream.h" // MessageBytes
#include "symbol/SymbolAttributes.h"

#include <cstdint>
#include <span>

namespace svx {

class EncodationScheme {
public:
    EncodationScheme() = default;
    EncodationScheme(const EncodationScheme&) = delete;
    EncodationScheme& operator=(const EncodationScheme&) = delete;

    // Encodes the whole message into the scheme's own stream. Never throws for a message the
    // scheme cannot take: it leaves the encoded flag clear instead.
    virtual void encode(MessageBytes message) = 0;
    virtual bool isEncoded() const { return encoded; }
    virtual std::int32_t getSizeIndex() const { return sizeIndex; }
    virtual ~EncodationScheme() = default;
    virtual std::int32_t sizeForCount(std::int32_t n) const;

    // The stream as it stands, without a copy; valid until the next encode.
    std::span<const std::uint8_t> codewords() const noexcept { return stream.view(); }

    // From the next encode on, a scheme that finds its symbol cannot be smaller than that of
    // size index `bound` stops there, its encoded flag clear; ASCII ignores it. Scheme
    // selection bounds a scheme by the sizes of those it would lose a tie to (DataMatrixEncoder).
    // The default, 24, bounds nothing.
    void limitTo(std::int32_t bound) noexcept { sizeToBeat = bound; }

protected:
    // The start of every encode: empties the stream and clears the flag (not the size index).
    void beginEncoding();
    // The common tail of a pass that reached the end of the message: look up the size for the
    // stream's length, store it even when it is -1, and when it is not, pad and set the flag.
    void finishWithPadding();
    // Whether a stream of at least `count` codewords could still need a symbol smaller than
    // the bound's.
    bool mayBeatBound(std::int32_t count) const noexcept;

    // Invariant after encode: when encoded is set, sizeIndex is 0-23 and the stream holds
    // exactly that size's data capacity.
    // Inline, like every stream of a generation: the five schemes' streams cost no allocation.
    CodewordBuffer stream;
    std::int32_t sizeIndex = -1;
    bool encoded = false;
    std::int32_t sizeToBeat = SymbolAttributes::squareSizeCount;
};

} // namespace svx
