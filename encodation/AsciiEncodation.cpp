// SPDX-License-Identifier: Apache-2.0
// The ASCII encodation rules of ISO/IEC 16022 for data characters, digit pairs and
// extended characters; no latch, function or macro codeword is produced.
#include "encodation/AsciiEncodation.h"

#include "encodation/AsciiCodewords.h"
#include "encodation/Codewords.h"
#include "symbol/SymbolAttributes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace svx {

namespace {

constexpr bool isDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

constexpr auto maxStream = static_cast<std::size_t>(SymbolAttributes::maxDataCodewords);

constexpr std::size_t blockBytes = 8;

// The byte b in every byte of a word.
constexpr std::uint64_t everyByte(std::uint8_t b) {
    return 0x0101010101010101ull * b;
}

// Eight digits, which make four pairs: in 16-bit lanes each even byte times ten plus the odd
// byte after it, and the offset (at most 229 in all, so no lane carries), then the lanes' low
// bytes gathered into the word's first four.
void writeDigitPairs(std::uint64_t word, std::uint8_t* out) noexcept {
    constexpr std::uint64_t lowBytes = 0x00FF00FF00FF00FFull;
    const std::uint64_t digits = word - everyByte('0');
    std::uint64_t pairs = (digits & lowBytes) * 10 + ((digits >> 8) & lowBytes) +
                          0x0001000100010001ull * codeword::firstDigitPair;
    pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFull;
    const auto four = static_cast<std::uint32_t>(pairs | (pairs >> 16));
    std::memcpy(out, &four, sizeof four);
}

// Writes the codewords of the eight bytes at `in` in one go, when the block is all digits (four
// pairs) or has no byte from 128 and no digit followed by a digit, the byte past the block (if
// `in` + 8 is before `end`) included (each byte + 1). Either way the block's first byte never
// pairs with the one before it, since pairs are taken from the left. Returns the count of
// codewords, 4 or 8; 0, having written nothing, for any other block. Tested as one word: text
// and digits are written a word at a time rather than a branch per byte.
std::size_t writeBlock(const std::uint8_t* in, const std::uint8_t* end,
                       std::uint8_t* out) noexcept {
    constexpr bool littleEndian = std::endian::native == std::endian::little;
    std::uint64_t word = 0;
    std::memcpy(&word, in, sizeof word);
    if ((word & everyByte(0x80)) != 0) {
        return 0;
    }
    // Every byte is below 128, so no sum below carries into the next byte: byte ^ '0' is 0-9
    // exactly for the digits, and adding 0x76 sets the top bit of the others.
    const std::uint64_t digits = ~((word ^ everyByte('0')) + everyByte(0x76)) & everyByte(0x80);
    if (littleEndian && digits == everyByte(0x80)) {
        writeDigitPairs(word, out);
        return blockBytes / 2;
    }
    const std::uint64_t nextIsDigit = littleEndian ? digits >> 8 : digits << 8;
    const std::uint8_t* const last = in + blockBytes - 1;
    if ((digits & nextIsDigit) != 0 || (isDigit(*last) && last + 1 < end && isDigit(last[1]))) {
        return 0;
    }
    word += everyByte(1);
    std::memcpy(out, &word, sizeof word);
    return blockBytes;
}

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
            if (j + blockBytes <= runEnd) {
                const std::size_t written =
                    writeBlock(message.data() + j, message.data() + length, out);
                if (written != 0) {
                    out += written;
                    j += blockBytes;
                    continue;
                }
            }
            // Any other block goes a byte or a pair at a time.
            const std::size_t stop = std::min(runEnd, j + blockBytes);
            while (j < stop) {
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
    }
    stream.resize(static_cast<std::size_t>(out - first));
    finishWithPadding();
}

} // namespace svx
