// Triplet packing of ISO/IEC 16022 C40, Text and X12: three values to two codewords, and the
// end-of-data rules that write the characters not completing a triplet in ASCII.
#include "encodation/TripletPacker.h"

#include "encodation/CodewordPadder.h"
#include "symbol/SymbolAttributes.h"

#include <vector>

namespace svx {

namespace {

constexpr std::uint8_t unlatch = 254;
constexpr std::uint8_t upperShift = 235;
constexpr std::int32_t maxStream = SymbolAttributes::maxDataCodewords;

// The fewest codewords, in thirds, that a character of `count` values can end up costing:
// packed it costs two thirds per value, left over it costs its ASCII codewords (one below 128,
// two from 128, where a byte takes three or four values). A message whose latch and cheapest
// characters already pass the largest capacity cannot be encoded, whichever are left over.
constexpr std::int32_t cheapestThirds[CharValues::maxValues + 1] = {0, 2, 3, 6, 6};
constexpr std::int32_t maxThirds = 3 * maxStream;
// So no message of more than this many bytes fits (a byte never costs under two thirds).
constexpr std::size_t maxCharacters = (maxThirds - 3) / 2;

constexpr std::int32_t asciiLength(std::uint8_t b) {
    return b < 128 ? 1 : 2;
}

void appendAscii(CodewordStream& stream, std::uint8_t b) {
    if (b < 128) {
        stream.push_back(static_cast<std::uint8_t>(b + 1));
    } else {
        stream.push_back(upperShift);
        stream.push_back(static_cast<std::uint8_t>(b - 127));
    }
}

void appendTriplet(CodewordStream& stream, const std::uint8_t (&c)[3]) {
    const int packed = 1600 * c[0] + 40 * c[1] + c[2] + 1; // 1-64000
    stream.push_back(static_cast<std::uint8_t>(packed >> 8));
    stream.push_back(static_cast<std::uint8_t>(packed & 0xFF));
}

} // namespace

bool TripletPacker::encode(MessageBytes message, const TripletCharset& charset,
                           CodewordStream& stream, std::int32_t& sizeIndex) const {
    if (message.size() > maxCharacters) {
        return false;
    }
    std::vector<CharValues> chars;
    chars.reserve(message.size());
    std::int32_t thirds = 3; // the latch
    for (const std::uint8_t b : message) {
        CharValues c;
        c.byte = b;
        c.count = charset.valuesOf(b, c.values);
        if (c.count == 0) {
            return false; // outside the scheme's sets: nothing is written
        }
        thirds += cheapestThirds[c.count];
        if (thirds > maxThirds) {
            return false;
        }
        chars.push_back(c);
    }
    return pack(chars, charset.latch(), stream, sizeIndex);
}

bool TripletPacker::pack(std::span<const CharValues> chars, std::uint8_t latch,
                         CodewordStream& stream, std::int32_t& sizeIndex) const {
    std::int32_t total = 0;
    for (const CharValues& c : chars) {
        total += c.count;
    }
    if (total < 3) {
        return false;
    }
    // Unpack characters from the end until the packed values make whole triplets; the first
    // character always stays packed.
    std::size_t packedChars = chars.size();
    std::int32_t t = total;
    while (t % 3 != 0 && packedChars > 1) {
        --packedChars;
        t -= chars[packedChars].count;
    }
    if (t % 3 != 0) {
        // No run of leading characters makes whole triplets. ASCII never needs a larger
        // symbol for such a message, so declining loses nothing.
        return false;
    }
    const std::span<const CharValues> leftover = chars.subspan(packedChars);
    const std::int32_t u = total - t;

    stream.push_back(latch);
    std::uint8_t triplet[3];
    int filled = 0;
    for (const CharValues& c : chars.first(packedChars)) {
        for (std::size_t k = 0; k < c.count; ++k) {
            triplet[filled++] = c.values[k];
            if (filled == 3) {
                appendTriplet(stream, triplet);
                filled = 0;
                if (stream.size() > static_cast<std::size_t>(maxStream)) {
                    return false; // the size lookup below can only fail
                }
            }
        }
    }

    const auto length = static_cast<std::int32_t>(stream.size());
    const std::int32_t s = SymbolAttributes::sizeForCount(length);
    if (s == -1) {
        return false;
    }
    const std::int32_t room = SymbolAttributes::dataCodewords(s) - length;
    if (leftover.empty()) {
        if (room > 0) {
            stream.push_back(unlatch);
            CodewordPadder{}.pad(stream, s);
        }
        sizeIndex = s;
        return true;
    }
    if (room == 1 && u == 1) {
        // One value left and one codeword free: the last codeword is ASCII, unlatch implied.
        appendAscii(stream, leftover.front().byte);
        sizeIndex = s;
        return true;
    }
    std::int32_t needed = length + 1;
    for (const CharValues& c : leftover) {
        needed += asciiLength(c.byte);
    }
    // Leftover digits are not paired. Past the largest capacity nothing more is written: the
    // size lookup fails and the stream is never read.
    sizeIndex = SymbolAttributes::sizeForCount(needed);
    if (sizeIndex == -1) {
        return false;
    }
    stream.push_back(unlatch);
    for (const CharValues& c : leftover) {
        appendAscii(stream, c.byte);
    }
    CodewordPadder{}.pad(stream, sizeIndex);
    return true;
}

} // namespace svx
