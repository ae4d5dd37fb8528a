// SPDX-License-Identifier: Apache-2.0
// The Base 256 field of ISO/IEC 16022 with an explicit length, covering the whole message.
#include "encodation/Base256Encodation.h"

#include "encodation/Codewords.h"

#include <algorithm>
#include <array>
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

// The addends repeat every 255 positions: addends[i] is the addend of every position P with
// P mod 255 = i, twice over, so that a run of up to 255 positions from any i reads it without
// wrapping.
struct Addends {
    std::array<std::uint8_t, 2 * 255> byPosition{};

    constexpr Addends() {
        for (std::uint32_t i = 0; i < byPosition.size(); ++i) {
            byPosition[i] = randomise255(0, i);
        }
    }
};

constexpr Addends addends;
static_assert(addends.byPosition[2] == 44 && addends.byPosition[3] == 193);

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
    // The field's bytes are written in one go, 255 at a time against a run of the addend
    // table: additions the compiler does many bytes at once, with no division per byte.
    const std::size_t start = stream.size();
    stream.resize(start + length);
    std::uint8_t* const out = stream.data() + start;
    for (std::size_t k = 0; k < length; k += 255) {
        const std::size_t run = std::min<std::size_t>(255, length - k);
        const std::uint8_t* const addend = addends.byPosition.data() + (start + 1 + k) % 255;
        for (std::size_t i = 0; i < run; ++i) {
            out[k + i] = static_cast<std::uint8_t>(message[k + i] + addend[i]);
        }
    }
    finishWithPadding();
}

} // namespace svx
