// SPDX-License-Identifier: Apache-2.0
// The modules of one symbol as bits, in storage for the largest: what placement writes and
// painting reads.
#pragma once

#include "symbol/ModuleView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace svx {

// Row-major, each row in whole words of its own, module j of a row in bit wordBits - 1 - j %
// wordBits of word j / wordBits (the leftmost module in the most significant bit); 1 is dark.
// Invariant: the bits past the last column of a row are 0. A generation keeps it on its stack:
// 3.4 KB for a 144 x 144 symbol, where a byte per module would take 20 KB.
class ModuleBits {
public:
    // As wide as the processor's registers: a 32-bit processor shifts 64-bit words in steps.
    using Word = std::conditional_t<(sizeof(std::uintptr_t) >= 8), std::uint64_t, std::uint32_t>;
    static constexpr std::int32_t wordBits = 8 * sizeof(Word);
    static constexpr std::int32_t maxSide = 144;
    static constexpr std::size_t maxWordsPerRow = (maxSide + wordBits - 1) / wordBits;

    static constexpr std::size_t wordsPerRowFor(std::int32_t columns) noexcept {
        return (static_cast<std::size_t>(columns) + wordBits - 1) / wordBits;
    }

    // User-provided, so that the storage is left as it is: placement writes every word.
    ModuleBits() noexcept {}
    ModuleBits(const ModuleBits&) = delete;
    ModuleBits& operator=(const ModuleBits&) = delete;

    // Takes the size, up to maxSide x maxSide (std::length_error otherwise), and leaves the
    // words unspecified: the caller writes all rows() x wordsPerRow() of them.
    void reset(std::int32_t rowCount, std::int32_t columnCount) {
        if (rowCount < 0 || columnCount < 0 || rowCount > maxSide || columnCount > maxSide) {
            throw std::length_error("module matrix larger than the largest symbol");
        }
        rows_ = rowCount;
        columns_ = columnCount;
        wordsPerRow_ = wordsPerRowFor(columnCount);
    }
    // Takes the size and the modules of a byte matrix (any non-zero byte is dark); the same
    // std::length_error, and std::invalid_argument for a view without its modules.
    void assign(const ModuleView& view);

    std::int32_t rows() const noexcept { return rows_; }
    std::int32_t columns() const noexcept { return columns_; }
    std::size_t wordsPerRow() const noexcept { return wordsPerRow_; }

    Word* words() noexcept { return storage.data(); }
    const Word* row(std::int32_t i) const noexcept {
        return storage.data() + static_cast<std::size_t>(i) * wordsPerRow_;
    }
    bool at(std::int32_t i, std::int32_t j) const noexcept {
        const auto column = static_cast<std::size_t>(j);
        return ((row(i)[column / wordBits] >> (wordBits - 1 - column % wordBits)) & 1) != 0;
    }

private:
    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::size_t wordsPerRow_ = 0;
    std::array<Word, static_cast<std::size_t>(maxSide) * maxWordsPerRow> storage;
};

} // namespace svx
