// The pad rule of ECC 200: 129, then randomised pads by position.
#include "encodation/CodewordPadder.h"

#include "encodation/Codewords.h"
#include "symbol/SymbolAttributes.h"

namespace svx {
namespace {

// The same steps for either kind of stream: grown once to the capacity, then written in place.
template <class Stream>
void padStream(Stream& stream, std::int32_t sizeIndex) {
    const auto capacity = static_cast<std::size_t>(SymbolAttributes::dataCodewords(sizeIndex));
    const std::size_t length = stream.size();
    if (length >= capacity) {
        return;
    }
    stream.resize(capacity);
    std::uint8_t* const out = stream.data();
    out[length] = codeword::pad;
    for (std::size_t k = length + 1; k < capacity; ++k) {
        // P counts from 1 at the first codeword of the stream.
        const auto position = static_cast<std::int32_t>(k) + 1;
        std::int32_t value = (149 * position) % 253 + 130;
        if (value > 254) {
            value -= 254;
        }
        out[k] = static_cast<std::uint8_t>(value);
    }
}

} // namespace

void CodewordPadder::pad(CodewordStream& stream, std::int32_t sizeIndex) const {
    padStream(stream, sizeIndex);
}

void CodewordPadder::pad(CodewordBuffer& stream, std::int32_t sizeIndex) const {
    padStream(stream, sizeIndex);
}

} // namespace svx
