// SPDX-License-Identifier: Apache-2.0
// The shared operations of the encodation schemes.
#include "encodation/EncodationScheme.h"

#include "encodation/CodewordPadder.h"
#include "symbol/SymbolAttributes.h"

namespace svx {

std::int32_t EncodationScheme::sizeForCount(std::int32_t n) const {
    return SymbolAttributes::sizeForCount(n);
}

void EncodationScheme::beginEncoding() {
    stream.clear();
    encoded = false;
}

bool EncodationScheme::mayBeatBound(std::int32_t count) const noexcept {
    const std::int32_t size = SymbolAttributes::sizeForCount(count);
    // Without the first test, the -1 for a count that fits no size would pass as smaller than the
    // bound. An equal size fails too: with a bound of 5, size 4 goes on and size 5 stops.
    return size != -1 && size < sizeToBeat;
}

void EncodationScheme::finishWithPadding() {
    sizeIndex = sizeForCount(static_cast<std::int32_t>(stream.size()));
    if (sizeIndex != -1) {
        // The size is looked up from the unpadded length, and the flag is set only after padding
        // because it promises a stream filled to capacity.
        CodewordPadder{}.pad(stream, sizeIndex);
        encoded = true;
    }
}

} // namespace svx
