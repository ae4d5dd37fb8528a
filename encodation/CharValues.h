// SPDX-License-Identifier: Apache-2.0
// The values that one byte costs in a triplet scheme (C40, Text, X12).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace svx {

// The values live inline: a byte never costs more than four (upper shift, shift, value), so a
// charset holds one record per byte in a single constant table. Eight bytes with the values
// first: a record is found by a shift of the byte and its values copied by one load.
struct alignas(8) CharValues {
    static constexpr std::size_t maxValues = 4;

    std::array<std::uint8_t, maxValues> values{};
    std::uint8_t count = 0; // 0 when the byte is outside the scheme, otherwise 1-4 in use
};

} // namespace svx
