// One table lookup per module; nothing of the placement rule runs here.
#include "symbol/ModulePlacer.h"

#include "symbol/PlacementTables.h"
#include "symbol/SymbolAttributes.h"

#include <cstddef>
#include <stdexcept>

namespace svx {

void ModulePlacer::place(const CodewordStream& codewords, std::int32_t sizeIndex,
                         ModuleMatrix& matrix) const {
    // The pipeline never breaks these; the checks keep a faulty caller from reading out of
    // bounds.
    if (sizeIndex < 0 || sizeIndex >= SymbolAttributes::squareSizeCount) {
        throw std::out_of_range("no placement table for this size index");
    }
    if (codewords.size() < static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex))) {
        throw std::length_error("codeword sequence shorter than the symbol");
    }
    matrix.reset(SymbolAttributes::rows(sizeIndex), SymbolAttributes::columns(sizeIndex));
    const std::span<const PlacementEntry> table = PlacementTables::forSize(sizeIndex);
    std::uint8_t* const out = matrix.modules.get();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const PlacementEntry entry = table[k];
        if (entry.codeword >= 0) {
            out[k] = static_cast<std::uint8_t>(
                (codewords[static_cast<std::size_t>(entry.codeword)] >> entry.bit) & 1);
        } else {
            out[k] = entry.codeword == PlacementEntry::alwaysDark ? 1 : 0;
        }
    }
}

} // namespace svx
