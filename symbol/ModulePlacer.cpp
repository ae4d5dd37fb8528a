// One table lookup per module; nothing of the placement rule runs here.
#include "symbol/ModulePlacer.h"

#include "symbol/PlacementTables.h"
#include "symbol/SymbolAttributes.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace svx {
namespace {

constexpr std::size_t fixedBytes = 2;
constexpr auto maxCodewords =
    static_cast<std::size_t>(SymbolAttributes::totalCodewords(SymbolAttributes::largestSquare));
static_assert(PlacementEntry::alwaysDark == -1 && PlacementEntry::alwaysLight == -2);

} // namespace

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
    // The fixed modules read bit 0 of two extra bytes ahead of the codewords, all light and
    // all dark, so that every module is one read and one shift, without a branch.
    std::array<std::uint8_t, fixedBytes + maxCodewords> source;
    source[fixedBytes + PlacementEntry::alwaysLight] = 0x00;
    source[fixedBytes + PlacementEntry::alwaysDark] = 0xFF;
    std::memcpy(source.data() + fixedBytes, codewords.data(),
                static_cast<std::size_t>(SymbolAttributes::totalCodewords(sizeIndex)));
    const std::uint8_t* const bytes = source.data() + fixedBytes;
    std::uint8_t* const out = matrix.modules.get();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const PlacementEntry entry = table[k];
        out[k] = static_cast<std::uint8_t>((bytes[entry.codeword] >> entry.bit) & 1);
    }
}

} // namespace svx
