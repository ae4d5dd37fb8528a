// The Base 256 field of ISO/IEC 16022 with an explicit length, covering the whole message.
#include "encodation/Base256Encodation.h"

#include <cstddef>

namespace svx {

namespace {

constexpr std::uint8_t latch = 231;

// The longest message whose field (latch, two length codewords, the bytes) fits 1558 codewords.
constexpr std::size_t longestMessage = 1555;
// The longest message whose length fits one length codeword.
constexpr std::size_t longestShortLength = 249;

// The 255-state randomisation of value b at stream position P (from 1).
constexpr std::uint8_t randomise255(std::uint32_t b, std::uint32_t position) {
    const std::uint32_t r = (149 * position) % 255 + 1;
    return static_cast<std::uint8_t>((b + r) % 256);
}

} // namespace

void Base256Encodation::encode(MessageBytes message) {
    beginEncoding();
    const std::size_t length = message.size();
    if (length == 0) {
        return;
    }
    stream.push_back(latch);
    // The field always starts at the first data codeword, so the length codewords sit at the
    // fixed positions 2 and 3, whose randomisation addends are 44 and 193.
    if (length <= longestShortLength) {
        stream.push_back(static_cast<std::uint8_t>((length + 44) % 256));
    } else if (length <= longestMessage) {
        stream.push_back(static_cast<std::uint8_t>(length / 250 + 37));
        stream.push_back(static_cast<std::uint8_t>((length % 250 + 193) % 256));
    } else {
        return;
    }
    for (const std::uint8_t b : message) {
        const auto position = static_cast<std::uint32_t>(stream.size()) + 1;
        stream.push_back(randomise255(b, position));
    }
    finishWithPadding();
}

} // namespace svx
