// Placement of a codeword sequence into a module matrix through the size's placement table.
#pragma once

#include "symbol/CodewordStream.h"
#include "symbol/ModuleMatrix.h"
#include "symbol/ModuleView.h"
#include "symbol/SymbolAttributes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace svx {

class ModulePlacer {
public:
    virtual ~ModulePlacer() = default;

    // codewords holds totalCodewords of sizeIndex (0-23). Replaces matrix's array and counts
    // with the symbol's, every module set from its table entry.
    void place(const CodewordStream& codewords, std::int32_t sizeIndex, ModuleMatrix& matrix) const;

    // Modules of the largest symbol, 144 x 144: storage of this size holds any symbol's.
    static constexpr std::size_t maxModules =
        static_cast<std::size_t>(SymbolAttributes::rows(SymbolAttributes::largestSquare)) *
        static_cast<std::size_t>(SymbolAttributes::columns(SymbolAttributes::largestSquare));

    // The same into storage of the caller's, which needs rows x columns bytes of the size
    // (std::length_error otherwise); returns the view of the symbol's modules in it.
    ModuleView place(std::span<const std::uint8_t> codewords, std::int32_t sizeIndex,
                     std::span<std::uint8_t> modules) const;
};

} // namespace svx
