// SPDX-License-Identifier: Apache-2.0
// Triplet packing of ISO/IEC 16022 C40, Text and X12: three values to two codewords, and the
// end-of-data rules that write the characters not completing a triplet in ASCII.
#include "encodation/TripletPacker.h"

#include "encodation/AsciiCodewords.h"
#include "encodation/CharValues.h"
#include "encodation/CodewordPadder.h"
#include "encodation/Codewords.h"
#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace svx {

namespace {

constexpr std::int32_t maxStream = SymbolAttributes::maxDataCodewords;

constexpr std::int32_t maxThirds = 3 * maxStream;
// The fewest codewords, in thirds, that a character of `count` values can end up costing, less
// the two thirds that every character costs at least: packed it costs two thirds per value,
// left over it costs its ASCII codewords (one below 128, two from 128, where a byte takes three
// or four values). A message whose latch and cheapest characters already pass the largest
// capacity cannot be encoded, whichever are left over. A byte outside the scheme (no values)
// costs more than any limit: one test refuses both.
constexpr std::int32_t extraThirds[CharValues::maxValues + 1] = {maxThirds + 1, 0, 1, 4, 4};
// So no message of more than this many bytes fits (a byte never costs under two thirds).
constexpr std::size_t maxCharacters = (maxThirds - 3) / 2;
// Nor does one of more values than this: no character costs under a third and a half per value.
constexpr std::size_t maxValues = (maxThirds - 3) * 2 / 3;

// The values of a message's characters in message order, gathered in one pass.
struct MessageValues {
    std::int32_t total = 0;
    // Every character's four slots are copied whatever its count, and the next character's
    // overwrite the unused ones: no branch depends on how many values a character has, which
    // in mixed text is anyone's guess.
    std::array<std::uint8_t, maxValues + CharValues::maxValues> values;
};

// The most a message may cost, in thirds of a codeword, and still need a symbol smaller than
// that of size index sizeToBeat (the largest symbol's capacity when it is 24 or more).
std::int32_t thirdsBelow(std::int32_t sizeToBeat) {
    if (sizeToBeat >= SymbolAttributes::squareSizeCount) {
        return maxThirds;
    }
    return sizeToBeat <= 0 ? 0 : 3 * SymbolAttributes::dataCodewords(sizeToBeat - 1);
}

// False, having written nothing, for a message that holds a byte outside the scheme's sets or
// whose cheapest cost passes limit (in thirds).
bool gatherValues(MessageBytes message, const TripletCharset& charset, std::int32_t limit,
                  MessageValues& gathered) {
    // The latch and two thirds a character are counted before the first: a message is turned
    // away as soon as what it must cost passes the limit, not once the characters read do.
    // (The message is at most maxCharacters long.)
    std::int32_t thirds = 3 + 2 * static_cast<std::int32_t>(message.size());
    std::size_t held = 0;
    for (const std::uint8_t b : message) {
        const std::uint8_t count = charset.valueCount(b);
        thirds += extraThirds[count];
        if (thirds > limit) {
            return false;
        }
        std::memcpy(gathered.values.data() + held, charset.valueSlots(b).data(),
                    CharValues::maxValues);
        held += count;
    }
    gathered.total = static_cast<std::int32_t>(held);
    return true;
}

// Growing by two makes room for the one codeword writeAscii may leave past the end.
void appendAscii(CodewordBuffer& stream, std::uint8_t b) {
    const std::size_t at = stream.size();
    stream.resize(at + 2);
    stream.resize(at + writeAscii(stream.data() + at, b));
}

// The packing and end-of-data steps over the characters of message, whose values are
// gathered.
bool packCharacters(MessageBytes message, const TripletCharset& charset,
                    const MessageValues& gathered, CodewordBuffer& stream,
                    std::int32_t& sizeIndex) {
    const std::size_t count = message.size();
    const std::int32_t total = gathered.total;
    if (total < 3) {
        return false;
    }
    // Unpack characters from the end until the packed values make whole triplets; the first
    // character always stays packed.
    std::size_t packedChars = count;
    std::int32_t t = total;
    while (t % 3 != 0 && packedChars > 1) {
        --packedChars;
        t -= charset.valueCount(message[packedChars]);
    }
    if (t % 3 != 0) {
        // No run of leading characters makes whole triplets. ASCII never needs a larger
        // symbol for such a message, so declining loses nothing.
        return false;
    }
    const std::int32_t u = total - t;

    // The latch and two codewords per triplet: past the largest capacity the size lookup can
    // only fail, and nothing is written.
    const std::int32_t length = 1 + t / 3 * 2;
    const std::int32_t s = SymbolAttributes::sizeForCount(length);
    if (s == -1) {
        return false;
    }
    const std::size_t start = stream.size();
    stream.resize(start + static_cast<std::size_t>(length));
    std::uint8_t* out = stream.data() + start;
    *out++ = charset.latch();
    // The packed characters' values are the first t gathered. Each triplet (c0, c1, c2) is
    // 1600 c0 + 40 c1 + c2 + 1 (1-64000), high byte first.
    for (std::int32_t k = 0; k < t; k += 3) {
        const std::uint8_t* const c = gathered.values.data() + k;
        const int packed = 1600 * c[0] + 40 * c[1] + c[2] + 1;
        *out++ = static_cast<std::uint8_t>(packed >> 8);
        *out++ = static_cast<std::uint8_t>(packed & 0xFF);
    }

    const std::int32_t room = SymbolAttributes::dataCodewords(s) - length;
    if (packedChars == count) {
        if (room > 0) {
            stream.push_back(codeword::unlatch);
            CodewordPadder{}.pad(stream, s);
        }
        sizeIndex = s;
        return true;
    }
    if (room == 1 && u == 1) {
        // One value left and one codeword free: the last codeword is ASCII, unlatch implied.
        appendAscii(stream, message[packedChars]);
        sizeIndex = s;
        return true;
    }
    std::int32_t needed = length + 1;
    for (std::size_t j = packedChars; j < count; ++j) {
        needed += static_cast<std::int32_t>(asciiLength(message[j]));
    }
    // Leftover digits are not paired. Past the largest capacity nothing more is written: the
    // size lookup fails and the stream is never read.
    sizeIndex = SymbolAttributes::sizeForCount(needed);
    if (sizeIndex == -1) {
        return false;
    }
    stream.push_back(codeword::unlatch);
    for (std::size_t j = packedChars; j < count; ++j) {
        appendAscii(stream, message[j]);
    }
    CodewordPadder{}.pad(stream, sizeIndex);
    return true;
}

// The message's length may settle that the scheme cannot beat the bound; gathering the values
// settles it as it goes.
bool encodeMessage(MessageBytes message, const TripletCharset& charset, CodewordBuffer& stream,
                   std::int32_t& sizeIndex, std::int32_t sizeToBeat) {
    const std::int32_t limit = thirdsBelow(sizeToBeat);
    if (message.size() > maxCharacters ||
        3 + 2 * static_cast<std::int32_t>(message.size()) > limit) {
        return false;
    }
    MessageValues gathered;
    return gatherValues(message, charset, limit, gathered) &&
           packCharacters(message, charset, gathered, stream, sizeIndex);
}

} // namespace

bool TripletPacker::encode(MessageBytes message, const TripletCharset& charset,
                           CodewordBuffer& stream, std::int32_t& sizeIndex,
                           std::int32_t sizeToBeat) const {
    return encodeMessage(message, charset, stream, sizeIndex, sizeToBeat);
}

} // namespace svx
