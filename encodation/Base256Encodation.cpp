// The Base 256 field of ISO/IEC 16022 with an explicit length, covering the whole message.
#include "encodation/Base256Encodation.h"

#include "encodation/Codewords.h"

#include <cstddef>

namespace svx {

namespace {

// The longest message whose field (latch, two length codewords, the bytes) fits 1558 codewords.
constexpr std::size_t longestMessage = 1555;
// The longest message whose length fits one length codeword.
constexpr std::size_t longestShortLength = 249;

// The 255-state randomisation of value b at stream position P (from 1): b plus
// (149 P mod 255) + 1, modulo 256.
constexpr std::uint8_t randomise255(std::uint32_t b, std::uint32_t position) {
    const std::uint32_t r = (149 * position) % 255 + 1;
    return static_cast<std::uint8_t>((b + r) % 256);
}

// The running addend below gives the same bytes at every position a field can reach.
constexpr bool addendRunsLikeTheFormula() {
    std::uint32_t step = (149 * 2) % 255;
    for (std::uint32_t position = 2; position < 1600; ++position) {
        if (static_cast<std::uint8_t>(step + 1) != randomise255(0, position)) {
            return false;
        }
        step += 149;
        if (step >= 255) {
            step -= 255;
        }
    }
    return true;
}
static_assert(addendRunsLikeTheFormula());

} // namespace

void Base256Encodation::encode(MessageBytes message) {
    beginEncoding();
    const std::size_t length = message.size();
    if (length == 0) {
        return;
    }
    stream.push_back(codeword::latchToBase256);
    // The field's size is known before it is written: the latch, one or two length
    // codewords and the bytes.
    if (length > longestMessage || !mayBeatBound(static_cast<std::int32_t>(
                                       1 + (length <= longestShortLength ? 1 : 2) + length))) {
        return;
    }
    // The field always starts at the first data codeword, so the length codewords sit at the
    // fixed positions 2 and 3, whose randomisation addends are 44 and 193.
    if (length <= longestShortLength) {
        stream.push_back(static_cast<std::uint8_t>((length + 44) % 256));
    } else {
        stream.push_back(static_cast<std::uint8_t>(length / 250 + 37));
        stream.push_back(static_cast<std::uint8_t>((length % 250 + 193) % 256));
    }
    // The field's bytes are written in one go, the randomisation addend carried from one
    // position to the next instead of worked out with a division each.
    const std::size_t start = stream.size();
    stream.resize(start + length);
    std::uint8_t* const out = stream.data() + start;
    std::uint32_t step = (149 * static_cast<std::uint32_t>(start + 1)) % 255; // addend - 1
    for (std::size_t k = 0; k < length; ++k) {
        out[k] = static_cast<std::uint8_t>(message[k] + step + 1);
        step += 149;
        if (step >= 255) {
            step -= 255;
        }
    }
    finishWithPadding();
}

} // namespace svx
