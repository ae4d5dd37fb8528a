// Scheme selection over the encodation schemes, with a fixed preference at equal size.
#include "encodation/DataMatrixEncoder.h"

#include "encodation/AsciiEncodation.h"
#include "plugin/DataMatrixEncoderException.h"

namespace svx {

void DataMatrixEncoder::encode(MessageBytes message, CodewordStream& codewords,
                               std::int32_t& sizeIndex) const {
    AsciiEncodation ascii;
    ascii.encode(message);

    const EncodationScheme* pick = nullptr;
    for (const EncodationScheme* scheme : {static_cast<const EncodationScheme*>(&ascii)}) {
        if (scheme->isEncoded()) {
            pick = scheme;
            break;
        }
    }
    if (pick == nullptr) {
        throw DataMatrixEncoderException(DataMatrixEncoderException::MESSAGE_TOO_BIG);
    }
    const std::int32_t best = pick->getSizeIndex();
    pick->copyCodewords(codewords);
    sizeIndex = best;
}

} // namespace svx
