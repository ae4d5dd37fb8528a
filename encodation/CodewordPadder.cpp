// The pad rule of ECC 200: 129, then randomised pads by position.
#include "encodation/CodewordPadder.h"

#include "encodation/Codewords.h"
#include "symbol/SymbolAttributes.h"

namespace svx {

void CodewordPadder::pad(CodewordStream& stream, std::int32_t sizeIndex) const {
    const auto capacity = static_cast<std::size_t>(SymbolAttributes::dataCodewords(sizeIndex));
    if (stream.size() >= capacity) {
        return;
    }
    stream.reserve(capacity);
    stream.push_back(codeword::pad);
    while (stream.size() < capacity) {
        // P counts from 1 at the first codeword of the stream.
        const auto position = static_cast<std::int32_t>(stream.size()) + 1;
        std::int32_t value = (149 * position) % 253 + 130;
        if (value > 254) {
            value -= 254;
        }
        stream.push_back(static_cast<std::uint8_t>(value));
    }
}

} // namespace svx
