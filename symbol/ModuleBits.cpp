// SPDX-License-Identifier: Apache-2.0
// Packing a byte matrix into a bit matrix.
#include "symbol/ModuleBits.h"

#include <stdexcept>

namespace svx {

// Sizes the matrix through reset, which throws before anything is written, then clears each row's
// words and ORs in one bit per module, so the bits past the last column stay 0.
void ModuleBits::assign(const ModuleView& view) {
    if (view.modules == nullptr && view.rows != 0 && view.columns != 0) {
        throw std::invalid_argument("module matrix without its modules");
    }
    reset(view.rows, view.columns);
    for (std::int32_t i = 0; i < rows_; ++i) {
        Word* const out = storage.data() + static_cast<std::size_t>(i) * wordsPerRow_;
        for (std::size_t w = 0; w < wordsPerRow_; ++w) {
            out[w] = 0;
        }
        for (std::int32_t j = 0; j < columns_; ++j) {
            const auto column = static_cast<std::size_t>(j);
            const Word dark = view.at(i, j) != 0 ? 1 : 0;
            // With 64-bit words, column 70 lands in word 1, shifted left by 63 - 6 = 57.
            out[column / wordBits] |= dark << (wordBits - 1 - column % wordBits);
        }
    }
}

} // namespace svx
