// SPDX-License-Identifier: Apache-2.0
// One module of a placement table: which bit of which codeword it shows, or a fixed colour.
#pragma once

#include <cstdint>

namespace svx {

struct PlacementEntry {
    static constexpr std::int16_t alwaysDark = -1;
    static constexpr std::int16_t alwaysLight = -2;

    std::int16_t codeword; // index into the codeword sequence, or alwaysDark / alwaysLight
    std::uint16_t bit;     // 7 = most significant; 0 for the fixed modules
};

static_assert(sizeof(PlacementEntry) == 4);

} // namespace svx
