// The ASCII encodation rules of ISO/IEC 16022 for data characters, digit pairs and
// extended characters; no latch, function or macro codeword is produced.
#include "encodation/AsciiEncodation.h"

#include "encodation/AsciiCodewords.h"
#include "encodation/Codewords.h"
#include "symbol/SymbolAttributes.h"

#include <algorithm>

namespace svx {

namespace {

constexpr bool isDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

constexpr auto maxStream = static_cast<std::size_t>(SymbolAttributes::maxDataCodewords);

} // namespace

void AsciiEncodation::encode(MessageBytes message) {
    beginEncoding();
    const std::size_t length = message.size();
    // Written through a pointer into the stream's room: at most two codewords per byte, and
    // writing stops once the stream is past the largest capacity, where the outcome is settled
    // (the tail finds no size). So a run of half the room left cannot overflow it, and the
    // check is made once a run.
    stream.resize(maxStream + 2);
    std::uint8_t* const first = stream.data();
    std::uint8_t* out = first;
    std::size_t j = 0;
    while (j < length && static_cast<std::size_t>(out - first) <= maxStream) {
        const std::size_t room = maxStream + 2 - static_cast<std::size_t>(out - first);
        const std::size_t runEnd = std::min(length, j + room / 2);
        while (j < runEnd) {
            const std::uint8_t b = message[j];
            if (isDigit(b) && j + 1 < length && isDigit(message[j + 1])) {
                const int pair = (b - '0') * 10 + (message[j + 1] - '0');
                *out++ = static_cast<std::uint8_t>(codeword::firstDigitPair + pair);
                j += 2;
            } else {
                out += writeAscii(out, b);
                ++j;
            }
        }
    }
    stream.resize(static_cast<std::size_t>(out - first));
    finishWithPadding();
}

} // namespace svx
