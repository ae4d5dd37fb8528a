// SPDX-License-Identifier: Apache-2.0
// Placement of a codeword sequence into a module matrix through the size's placement table.
#pragma once

#include "symbol/CodewordStream.h"
#include "symbol/ModuleBits.h"
#include "symbol/ModuleMatrix.h"

#include <cstdint>
#include <span>

namespace svx {

class ModulePlacer {
public:
    virtual ~ModulePlacer() = default;

    // codewords holds totalCodewords of sizeIndex (0-23). Replaces matrix's array and counts
    // with the symbol's, every module set from its table entry.
    void place(const CodewordStream& codewords, std::int32_t sizeIndex, ModuleMatrix& matrix) const;

    // The same into a bit matrix, which takes the symbol's size; this is what a generation
    // uses, and the byte matrix above is made from it.
    void place(std::span<const std::uint8_t> codewords, std::int32_t sizeIndex,
               ModuleBits& modules) const;
};

} // namespace svx
