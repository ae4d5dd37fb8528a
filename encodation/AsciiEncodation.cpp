// The ASCII encodation rules of ISO/IEC 16022 for data characters, digit pairs and
// extended characters; no latch, function or macro codeword is produced.
#include "encodation/AsciiEncodation.h"

#include "symbol/SymbolAttributes.h"

namespace svx {

namespace {

constexpr bool isDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

constexpr std::uint8_t upperShift = 235;

constexpr auto maxStream = static_cast<std::size_t>(SymbolAttributes::maxDataCodewords);

} // namespace

void AsciiEncodation::encode(MessageBytes message) {
    beginEncoding();
    const std::size_t length = message.size();
    // Written through a pointer into the room beginEncoding made: at most two codewords per
    // byte, and writing stops once the stream is past the largest capacity, where the outcome
    // is settled (the tail finds no size).
    stream.resize(maxStream + 2);
    std::uint8_t* const first = stream.data();
    std::uint8_t* out = first;
    for (std::size_t j = 0; j < length && static_cast<std::size_t>(out - first) <= maxStream;) {
        const std::uint8_t b = message[j];
        if (isDigit(b) && j + 1 < length && isDigit(message[j + 1])) {
            const int pair = (b - '0') * 10 + (message[j + 1] - '0');
            *out++ = static_cast<std::uint8_t>(130 + pair);
            j += 2;
        } else {
            // One codeword below 128, the upper shift and b - 127 from 128: both are written
            // and the pointer moves by the count, since in binary data a branch on the top bit
            // is a coin toss. A second codeword not kept is overwritten or left past the end.
            const unsigned extended = b >> 7;                           // 1 from 128
            const auto mask = static_cast<std::uint8_t>(0u - extended); // all ones from 128
            out[0] = static_cast<std::uint8_t>((upperShift & mask) | ((b + 1) & ~mask));
            out[1] = static_cast<std::uint8_t>(b - 127);
            out += 1 + extended;
            ++j;
        }
    }
    stream.resize(static_cast<std::size_t>(out - first));
    finishWithPadding();
}

} // namespace svx
