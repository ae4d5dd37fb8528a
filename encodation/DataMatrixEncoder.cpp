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
namespace {

void copyWinner(const EncodationScheme& pick, CodewordStream& codewords) {
    pick.copyCodewords(codewords);
}

void copyWinner(const EncodationScheme& pick, CodewordBuffer& codewords) {
    codewords.assign(pick.codewords());
}

template <class Out>
void encodeInto(MessageBytes message, Out& codewords, std::int32_t& sizeIndex) {
    // All five live until the end of the call and are destroyed in reverse order. At equal
    // size ASCII is preferred to every other scheme, and Base 256 to the triplet schemes, once
    // either of them has encoded (SchemeSelector's ranks). So a later scheme can only be
    // picked with a smaller symbol than theirs, and each stops as soon as it knows it cannot
    // have one: the pick is the one that running every scheme to the end would give.
    AsciiEncodation ascii;
    ascii.encode(message);
    std::int32_t bound = SymbolAttributes::squareSizeCount;
    if (ascii.isEncoded()) {
        bound = ascii.getSizeIndex();
    }
    Base256Encodation base256;
    base256.limitTo(bound);
    base256.encode(message);
    if (base256.isEncoded()) {
        bound = std::min(bound, base256.getSizeIndex());
    }
    C40Encodation c40;
    c40.limitTo(bound);
    c40.encode(message);
    TextEncodation text;
    text.limitTo(bound);
    text.encode(message);
    X12Encodation x12;
    x12.limitTo(bound);
    x12.encode(message);

    const EncodationScheme& pick = SchemeSelector{}.select({ascii, base256, c40, text, x12});
    const std::int32_t best = pick.getSizeIndex();
    copyWinner(pick, codewords);
    sizeIndex = best;
}

} // namespace

void DataMatrixEncoder::encode(MessageBytes message, CodewordStream& codewords,
                               std::int32_t& sizeIndex) const {
    encodeInto(message, codewords, sizeIndex);
}

void DataMatrixEncoder::encode(MessageBytes message, CodewordBuffer& codewords,
                               std::int32_t& sizeIndex) const {
    encodeInto(message, codewords, sizeIndex);
}

} // namespace svx
