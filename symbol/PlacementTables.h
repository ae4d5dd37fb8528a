// SPDX-License-Identifier: Apache-2.0
// The placement tables of the 24 square sizes, prepared by the compiler from the ECC 200 rule.
#pragma once

#include "symbol/PlacementEntry.h"

#include <cstdint>
#include <span>

namespace svx {

class PlacementTables {
public:
    // Entries of all 24 tables together.
    static constexpr std::int32_t totalEntries = 110036;

    // The table of square size index 0-23: rows x columns entries, row-major from the symbol's
    // top-left module, finder, clock and alignment patterns included.
    static std::span<const PlacementEntry> forSize(std::int32_t sizeIndex) noexcept;
};

} // namespace svx
