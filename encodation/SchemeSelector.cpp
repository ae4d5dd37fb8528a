// The initial pick and the replacement comparisons that settle ties between schemes.
#include "encodation/SchemeSelector.h"

#include "symbol/DataMatrixEncoderException.h"

namespace svx {

const EncodationScheme& SchemeSelector::select(const Candidates& candidates) const {
    const EncodationScheme* pick = nullptr;
    for (const EncodationScheme* scheme : {&candidates.base256, &candidates.ascii, &candidates.c40,
                                           &candidates.text, &candidates.x12}) {
        if (scheme->isEncoded()) {
            pick = scheme;
            break;
        }
    }
    if (pick == nullptr) {
        throw DataMatrixEncoderException(DataMatrixEncoderException::MESSAGE_TOO_BIG);
    }
    std::int32_t best = pick->getSizeIndex();
    // Only ASCII replaces the pick at equal size; the others must be strictly smaller.
    const auto consider = [&](const EncodationScheme& scheme, bool acceptEqual) {
        if (!scheme.isEncoded()) {
            return;
        }
        const std::int32_t size = scheme.getSizeIndex();
        if (size < best || (acceptEqual && size == best)) {
            pick = &scheme;
            best = size;
        }
    };
    consider(candidates.text, false);
    consider(candidates.c40, false);
    consider(candidates.ascii, true);
    consider(candidates.x12, false);
    return *pick;
}

} // namespace svx
