// Scheme selection over the five encodation schemes, each given the whole message.
#include "encodation/DataMatrixEncoder.h"

#include "encodation/AsciiEncodation.h"
#include "encodation/Base256Encodation.h"
#include "encodation/C40Encodation.h"
#include "encodation/SchemeSelector.h"
#include "encodation/TextEncodation.h"
#include "encodation/X12Encodation.h"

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
    // All five live until the end of the call and are destroyed in reverse order. ASCII wins
    // every tie, so once it has encoded, another scheme can only be picked with a smaller
    // symbol: each of them stops as soon as it knows it cannot have one. The pick is the one
    // that running them all to the end would give.
    AsciiEncodation ascii;
    ascii.encode(message);
    const auto encodeBelowAscii = [&](EncodationScheme& scheme) {
        if (ascii.isEncoded()) {
            scheme.limitTo(ascii.getSizeIndex());
        }
        scheme.encode(message);
    };
    Base256Encodation base256;
    encodeBelowAscii(base256);
    C40Encodation c40;
    encodeBelowAscii(c40);
    TextEncodation text;
    encodeBelowAscii(text);
    X12Encodation x12;
    encodeBelowAscii(x12);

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
