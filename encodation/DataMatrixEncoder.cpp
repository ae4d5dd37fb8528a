// SPDX-License-Identifier: Apache-2.0
// Scheme selection over the five encodation schemes, each given the whole message.
#include "encodation/DataMatrixEncoder.h"

#include "encodation/AsciiEncodation.h"
#include "encodation/Base256Encodation.h"
#include "encodation/C40Encodation.h"
#include "encodation/SchemeSelector.h"
#include "encodation/TextEncodation.h"
#include "encodation/X12Encodation.h"
#include "symbol/SymbolAttributes.h"

#include <algorithm>

namespace svx {

void DataMatrixEncoder::encode(MessageBytes message, CodewordBuffer& codewords,
                               std::int32_t& sizeIndex) const {
    // All five live until the end of the call and are destroyed in reverse order. Each scheme
    // is bounded by the ones before it that would win a tie with it (SchemeSelector's ranks):
    // it can only be picked with a smaller symbol than theirs, so it stops as soon as it knows
    // it cannot have one, and the pick is the one that running every scheme to the end gives.
    // tieWon is 1 when the later scheme would win the tie with the earlier one instead.
    const auto within = [](std::int32_t bound, const EncodationScheme& earlier,
                           std::int32_t tieWon) {
        return earlier.isEncoded() ? std::min(bound, earlier.getSizeIndex() + tieWon) : bound;
    };
    AsciiEncodation ascii;
    ascii.encode(message);
    // ASCII, and then Base 256, win their ties with every later scheme.
    Base256Encodation base256;
    base256.limitTo(within(SymbolAttributes::squareSizeCount, ascii, 0));
    base256.encode(message);
    const std::int32_t tripletBound =
        within(within(SymbolAttributes::squareSizeCount, ascii, 0), base256, 0);
    C40Encodation c40;
    c40.limitTo(tripletBound);
    c40.encode(message);
    // Text wins its tie with C40 when ASCII or Base 256 encoded, and loses it otherwise.
    TextEncodation text;
    text.limitTo(within(tripletBound, c40, ascii.isEncoded() || base256.isEncoded() ? 1 : 0));
    text.encode(message);
    // X12 wins no tie.
    X12Encodation x12;
    x12.limitTo(within(within(tripletBound, c40, 0), text, 0));
    x12.encode(message);

    const EncodationScheme& pick = SchemeSelector{}.select({ascii, base256, c40, text, x12});
    const std::int32_t best = pick.getSizeIndex();
    codewords.assign(pick.codewords());
    sizeIndex = best;
}

} // namespace svx
