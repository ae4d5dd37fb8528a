// SPDX-License-Identifier: Apache-2.0
// Placement of a codeword sequence into a module matrix through the size's placement table.
#pragma once

#include "symbol/ModuleBits.h"

#include <cstdint>
#include <span>

namespace svx {

class ModulePlacer {
public:
    virtual ~ModulePlacer() = default;

    // codewords holds at least totalCodewords of sizeIndex (0-23). Resets modules to the
    // symbol's size, every module set from its table entry. Throws std::out_of_range for
    // another size index and std::length_error for a shorter sequence, before touching modules.
    void place(std::span<const std::uint8_t> codewords, std::int32_t sizeIndex,
               ModuleBits& modules) const;
};

} // namespace svx
